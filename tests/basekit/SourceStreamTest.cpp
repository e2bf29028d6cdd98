/*
 * Streams generated source text through CIStreamImpl and compares the result character for
 * character, first in memory and then as bytes on disk. The in-memory tests cover indentation,
 * brace breaks, comment removal and template fragments. The file tests share a fixture that gives
 * each test its own folder and path. Callback, exception flag, delayed mode, error list and line
 * files are reached through static calls, so a test that changes one of the first four puts it
 * back before it ends.
 */
#include "basekit/FileFault.h"
#include "basekit/codegen/CIStreamImpl.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using enum CIStreamImpl::eFileType;

TEST(SourceStream, IndentsByLanguage)
{
    const std::tuple<CIStreamImpl::eFileType, const wchar_t*, const wchar_t*> cases[] = {
        {Cpp, L"void f()\n{\nif (a)\n\t b();\n}\n", L"void f()\n{\n  if (a)\n    b();\n}\n"},
        {Cpp, L"{\npublic:\ncase 1:\n#if  {\nx;\n}", L"{\npublic:\ncase 1:\n#if  {\n  x;\n}"},
        {CSharp, L"{\npublic int a;\n#if\n}", L"{\n  public int a;\n  #if\n}"},
        {Java, L"a =\n// why  {\nf(g(b,\nc));\nd;", L"a =\n// why  {\n  f(g(b,\n      c));\nd;"},
        {Cpp, L"a  \"{  \\\"\\\\\"  '\"';\n/* {  /* */ { */\nb", L"a \"{  \\\"\\\\\" '\"';\n/* { /* */ { */\nb"},
        {Template, L"%if\n   %ifnot\n   a  {\n%endif\n%else\n", L"%if\n  %ifnot\n   a  {\n  %endif\n%else\n"},
        {PlainText, L"{\n   a  b", L"{\n   a  b"}};
    for (const auto& [type, text, expected] : cases)
        EXPECT_EQ((CIStreamImpl(type) << text).getString(), expected);
}

TEST(SourceStream, BreaksLinesAtBracesAndRemovesCommentsAcrossFragments)
{
    // The fragments are cut inside the closing mark of the outer comment, so the stream has to
    // carry its state from one << to the next. Comments nest here: the inner end mark does not end
    // the outer comment. The braces of ={} stay on their line, while those of the function body
    // get their own.
    CIStreamImpl stream(Cpp);
    stream.setForceNewLine(true);
    stream.setRemoveComments(true);
    stream.setUseTabs(true);
    stream << L"f(){ \r\n*a={};/* x /* y */ *" << L"/}// z" << L"\n" << 7;
    // Pads the current line to a width of 3: the 7 takes one column, so two dots follow.
    stream.fillLine(L'.', 3);
    EXPECT_EQ(stream.getString(), L"f()\r\n{\r\n\t*a={};\r\n}\n7..");
}

TEST(SourceStream, HandsFragmentsToTheCallback)
{
    const auto previous = CIStreamImpl::registerTemplateCallBack(
        [](CIStreamImpl& stream, CISrcInfo& info, const wchar_t* fragment, bool& handled, void*& user) {
            // A null fragment is a further call for the fragment just handled. In the expected
            // text it follows f, where user was set, and does not follow unknown, which is left as
            // written because handled stays false.
            const std::wstring name = fragment ? fragment : L"again";
            if (name == L"bad") throw std::runtime_error("bad");
            if (name == L"unknown") return;
            handled = true;
            user = &stream;
            info.id = 1;
            stream.dumpString(L'<' + name + L'>');
        });
    bool hasThrown = false;
    CIStreamImpl::setExceptionFlagPointer(&hasThrown);
    CIStreamImpl stream(PlainText);
    stream << L"%f(a%b)% %unknown% %% 5%";
    EXPECT_EQ(stream.getBuffer(), L"<f(a%b)><again>\xFFFF %unknown% %% 5%");
    EXPECT_THROW(stream << L"%bad%", std::runtime_error);
    EXPECT_TRUE(hasThrown);
    // The flag is a local variable, so its address must be withdrawn before the test returns.
    CIStreamImpl::setExceptionFlagPointer(nullptr);
    CIStreamImpl::registerTemplateCallBack(previous);
}

class GeneratedFiles : public testing::Test {
protected:
    StreamCloseInfo generate(const wchar_t* head, bool discard = false) const
    {
        CIStreamImpl stream;
        stream.open(path);
        stream << head << L"\r\n";
        stream.addProtectedRegion(L"USER");
        StreamCloseInfo report;
        stream.close(discard, &report);
        return report;
    }

    const test::TempFolder folder;
    const std::wstring path = folder / L"sub\\Generated.cpp";
};

TEST_F(GeneratedFiles, RegenerationKeepsHandWrittenRegionsAndTimeStamps)
{
    EXPECT_TRUE(generate(L"a;").newFile);
    EXPECT_EQ(test::readFile(path), "a;\r\n// USER\r\n// USER\r\n");

    // The lone byte E4 is not valid UTF-8, while C3 A4 is. Both must come back unchanged, as must
    // a line of 5000 characters, so a region may not be decoded and encoded again.
    const std::string region = "// USER\r\n  \xE4  \xC3\xA4" + std::string(5000, 'x') + "\r\n// USER\r\n";
    test::writeFile(path, "a;\r\n" + region);
    EXPECT_EQ(generate(L"b;", true).message, L"Changes discarded!");
    for (const FileOperation failing : {FileOperation::Read, FileOperation::Write}) {
        const FileFault fault([&](FileOperation operation, const std::wstring&) { return operation == failing; });
        EXPECT_FALSE(generate(L"b;").written);
        EXPECT_EQ(test::readFile(path), "a;\r\n" + region);
    }
    EXPECT_TRUE(generate(L"b;").written);
    EXPECT_EQ(test::readFile(path), "b;\r\n" + region);

    // Strikes if anything is created. Generating the same text again must therefore leave the file
    // alone, which also keeps its time stamp.
    const FileFault anyChange(
        [](FileOperation operation, const std::wstring&) { return operation == FileOperation::Create; });
    EXPECT_FALSE(generate(L"b;").changed);
    EXPECT_FALSE(anyChange.struck());
}

TEST_F(GeneratedFiles, SourcePositionsGoToTheLineFile)
{
    CIStreamImpl part;
    // The position enters through a stream that is itself streamed into another, so it has to move
    // along with the text.
    part << CISrcInfo{4, 5, 6, CISrcInfo::Kind::Enter};
    CIStreamImpl stream;
    stream.setMakeUnicode(true);
    stream << L"a;\n" << part << L"\"\U0001F600\"" << CISrcInfo{4, 5, 6, CISrcInfo::Kind::Leave} << L"\uFFFD";
    stream.openFile(path);
    stream.close();
    EXPECT_EQ(test::readFile(path), "a;\nL\"\U0001F600\"");
    EXPECT_EQ(test::readFile(path + L".cgl"), "[>4:0,2,6]\n[<-:4,2,6]\n");
    CIStreamImpl::cleanupLineFiles();
    EXPECT_FALSE(test::exists(path + L".cgl"));
}

TEST_F(GeneratedFiles, ADelayedRunFillsMarkedGapsAndLeavesTheRestAsItWas)
{
    // A and B are marked twice and enclose a gap; ONCE stands there a single time and encloses
    // nothing, so its text is reported as an error instead of being inserted.
    test::writeFile(path, "{  \xE4\xC3\xA4\n   // A\r\nold\r\n// A\n// B\n\t// B\n// ONCE\n}");
    CIStreamImpl::setDelayedStreaming(true);
    for (const auto& [markUp, text] : {std::pair(L"B", L"b;"), {L"A", L"a;"}, {L"ONCE", L"c;"}}) {
        CIStreamImpl stream;
        stream.openFile(path, markUp);
        stream << text;
    }
    {
        // Without a mark-up the whole file is written, but in delayed mode not before the mode is
        // switched off.
        CIStreamImpl stream;
        stream.open(folder / L"notes.txt");
        stream << L"whole";
    }
    EXPECT_FALSE(test::exists(folder / L"notes.txt"));
    CIStreamImpl::setDelayedStreaming(false);

    EXPECT_EQ(test::readFile(path), "{  \xE4\xC3\xA4\n   // A\r\n  a;\r\n// A\n// B\n  b;\r\n\t// B\n// ONCE\n}");
    EXPECT_EQ(test::readFile(folder / L"notes.txt"), "whole");
    std::vector<StreamCloseInfo> reports;
    CIStreamImpl::getCloseInformation(reports);
    EXPECT_EQ(reports.size(), 2u);
    EXPECT_EQ(CIStreamImpl::getErrorCount(), 2u);
    EXPECT_STREQ(CIStreamImpl::getErrorAt(1), L"Insert location mark up string:\"ONCE\"");
    CIStreamImpl::clearErrorList();
}

} // namespace
