/*
 * Streams tags and text into an HtmlWriter and compares the exact markup that reaches the disk.
 * The fixture opens a page in a temporary folder before each test. Calling body() closes that page
 * and reads it back, so it has to come after the last output of a test.
 */
#include "basekit/HtmlWriter.h"
#include "basekit/FileFault.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using enum FormatTag;

class Html : public testing::Test {
protected:
    // The title holds markup characters, whose escaping TextCannotChangeTheMarkup looks for in the
    // head.
    void SetUp() override { ASSERT_TRUE(page.open(path, L"<R&D>", folder.path())); }

    // Gives the text between the opening body tag and the last closing tags, without the line
    // break before these.
    std::string body()
    {
        EXPECT_TRUE(page.close());
        const std::string text = test::readFile(path);
        const std::string_view start = "<body lang=\"EN-US\">\r\n";
        const std::size_t from = text.find(start) + start.size();
        return text.substr(from, text.rfind("\r\n</body>\r\n</html>\r\n") - from);
    }

    // Members are built in this order: path needs folder, and page is destroyed before both.
    const test::TempFolder folder;
    const std::wstring path = folder / L"plan.html";
    HtmlWriter page;
};

TEST_F(Html, CellsRowsAndHeadingsCloseByThemselves)
{
    // The first HeadingEnd has no open heading and writes nothing, nor does FormatTag(13). A new
    // row closes the open cell and row, a new cell the one before it, and TableEnd both.
    page << HeadingEnd << Heading3 << HeadingEnd << FormatTag(13) << TableRow << HeaderCell << TableRow << CellLeft
         << 7u << CellRight << TableEnd;
    EXPECT_EQ(body(), "<h3></h3>\r\n<tr><th align=\"left\"></th></tr>\r\n<tr><td  align=\"left\">7</td>"
                      "<td align=\"right\"></td></tr></table>\r\n");
}

TEST_F(Html, TextCannotChangeTheMarkup)
{
    // CR LF, a lone CR and CR LF make three breaks. A quote stays as it is in text but is escaped
    // in an attribute, where line breaks are dropped.
    page << L"<\u00E4>&\"\r\n\r\r\n" << HtmlWriter::Link{L"a\"\r\nb", L"&"} << HtmlWriter::Link{};
    EXPECT_EQ(body(), "&lt;\u00E4&gt;&amp;\"<br>\r\n<br>\r\n<br>\r\n<a href=\"#a&quot;b\" Name=\"&amp;\"><a>");
    EXPECT_NE(test::readFile(path).find("<title>&lt;R&amp;D&gt;</title>\r\n<style type"), std::string::npos);
}

TEST_F(Html, EmbedsImagesInLines)
{
    // 51 zero bytes are 17 groups of three, so 68 letters A: one line of 64 and a rest of 4.
    test::writeFile(folder / L"chart.png", std::string(51, '\0'));
    EXPECT_FALSE(page.addPng(folder / L"missing.png", 1, 1));
    EXPECT_TRUE(page.addPng(folder / L"chart.png", 30, 20));
    EXPECT_EQ(body(), "<img src=\"data:image/png;base64,\r\n" + std::string(64, 'A') +
                          "\r\nAAAA\r\n\" width=\"30\" height=\"20\" />");
}

TEST_F(Html, TakesTheUsersStyleAndKeepsTheOldPageWhenWritingFails)
{
    test::writeFile(folder / L"export.css", "<style>\r\na > b {}\n</style>");
    ASSERT_TRUE(page.open(path, L"", folder.path()) && page.close());
    const std::string oldPage = test::readFile(path);
    EXPECT_NE(oldPage.find("</title>\r\n<style>\r\na > b {}\r\n</style></head>"), std::string::npos);

    ASSERT_TRUE(page.open(path, L"", L""));
    // Set only after open has succeeded, so the failure shows when the page is closed, and the
    // earlier page must still be there.
    const FileFault fault(1);
    page << std::wstring(100'000, L'x');
    EXPECT_FALSE(page.close());
    EXPECT_EQ(test::readFile(path), oldPage);
}

} // namespace
