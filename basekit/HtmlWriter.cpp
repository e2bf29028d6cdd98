#include "basekit/HtmlWriter.h"

#include "basekit/Base64.h"
#include "basekit/FilePathString.h"
#include "basekit/FileSystem.h"
#include "basekit/Text.h"

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

constexpr std::size_t Base64LineLength = 64;

constexpr std::string_view BuiltInStyle = R"(<style type="text/css">
/* Page and text */
body { margin: 0px; padding: 20px; background: #ffffff; color: #000000;
  font-family: Verdana, Arial, Helvetica, sans-serif; font-size: 80%; }
h1, h2, h3, h4 { font-family: Verdana, Arial, Helvetica, sans-serif;
  margin-bottom: .4em; margin-top: 2em; font-weight: bold; }
p { margin: 1.5em 0em .5em 0em; }
blockquote.dtBlock { margin: .5em 1.5em .5em 1.5em; }
div#dtHoverText { color: #000066; }
.normal { margin: 0.5em 0em .5em 0em; }
.fineprint { font-size: 90%; }
.indent { margin: .5em 1.5em .5em 1.5em; }
.topicstatus { display: block; color: red; }
/* Links */
a:link, a:visited { color: #0000ff; }
a:hover { color: #3366ff; }
/* Tables */
div.tablediv { width: 90%; margin-top: -.4em; }
ol div.tablediv, ul div.tablediv, ol div.HxLinkTable, ul div.HxLinkTable { margin-top: 0em; }
table.dtTABLE { width: 100%; margin-top: 1.0em; margin-bottom: .3em; border-width: 1px 1px 0px 0px;
  border-style: solid; border-color: #999999; background-color: #999999; font-size: 100%; }
table.dtTABLE th, table.dtTABLE td { border-style: solid; border-width: 0px 0px 1px 1px;
  border-color: #999999; padding: 4px 6px; }
table.dtTABLE th { background: #cccccc; vertical-align: bottom; }
table.dtTABLE td { background: #ffffff; vertical-align: top; }
table.dtTABLE td a { vertical-align: top; }
</style>
)";

enum class Role { Plain, Heading, DataCell, HeaderCell, Row, TableEnd };

struct TagInfo {
    FormatTag tag;
    std::string_view markup;
    Role role = Role::Plain;
};

constexpr TagInfo Tags[] = {
    {FormatTag::HorizontalRule, "\n<hr>\n"},
    {FormatTag::TableRow, "\n<tr>", Role::Row},
    {FormatTag::CellLeft, "<td  align=\"left\">", Role::DataCell},
    {FormatTag::CellCenter, "<td  align=\"center\">", Role::DataCell},
    {FormatTag::CellRight, "<td align=\"right\">", Role::DataCell},
    {FormatTag::HeaderCell, "<th align=\"left\">", Role::HeaderCell},
    {FormatTag::Paragraph, "\n<p>\n"},
    {FormatTag::TableBegin, "\n<table class=\"dtTABLE\" cellspacing=\"0\">\n"},
    {FormatTag::TableEnd, "</table>\n", Role::TableEnd},
    {FormatTag::LineBreak, "<br>"},
    {FormatTag::LinkEnd, "</a>"},
    {FormatTag::NewLine, "\n"},
    {FormatTag::Heading1, "<h1>", Role::Heading},
    {FormatTag::Heading1End, "</h1>"},
    {FormatTag::Heading2, "<h2>", Role::Heading},
    {FormatTag::Heading2End, "</h2>"},
    {FormatTag::Heading3, "<h3>", Role::Heading},
    {FormatTag::Heading3End, "</h3>"},
    {FormatTag::Heading4, "<h4>", Role::Heading},
    {FormatTag::Heading4End, "</h4>"},
    {FormatTag::Bold, "<b>"},
    {FormatTag::BoldEnd, "</b>"},
};

enum class Context { Text, Attribute };

std::string escape(std::string_view text, Context context)
{
    std::string escaped;
    for (std::size_t at = 0; at < text.size(); ++at) {
        switch (const char byte = text[at]) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += context == Context::Attribute ? "&quot;" : "\""; break;
        case '\r':
        case '\n':
            if (text.substr(at).starts_with("\r\n")) ++at;
            if (context == Context::Text) escaped += "<br>\n";
            break;
        default: escaped += byte;
        }
    }
    return escaped;
}

std::string styleBlock(const std::wstring& styleFolder)
{
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    std::optional<std::string> style;
    if (!styleFolder.empty()) style = FileSystem::readFile(FilePathString(styleFolder) << L"export.css");
    if (!style) return std::string(BuiltInStyle);
    // In the middle of a page, a byte-order mark is text and would end the head.
    return style->substr(style->starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0);
}

} // namespace

HtmlWriter::~HtmlWriter()
{
    const LastErrorKeeper keeper;
    if (std::uncaught_exceptions() == m_exceptionsAtStart) std::ignore = close();
}

bool HtmlWriter::open(const std::wstring& fileName, std::wstring_view title, const std::wstring& styleFolder)
{
    if (!m_output.begin(fileName)) return false;
    m_cellEnd = {};
    m_inRow = false;
    m_headingEnd = {};
    writeRaw("<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
             "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\"/>\n<title>");
    *this << title;
    writeRaw("</title>\n");
    writeRaw(styleBlock(styleFolder));
    writeRaw("</head>\n<body lang=\"EN-US\">\n");
    return true;
}

bool HtmlWriter::close()
{
    if (!m_output.isPending()) return true;
    writeRaw("\n</body>\n</html>\n");
    return m_output.commit();
}

HtmlWriter& HtmlWriter::operator<<(std::wstring_view text)
{
    return *this << toUtf8(text);
}

HtmlWriter& HtmlWriter::operator<<(std::string_view utf8Text)
{
    writeRaw(escape(utf8Text, Context::Text));
    return *this;
}

HtmlWriter& HtmlWriter::operator<<(unsigned number)
{
    return *this << std::to_string(number);
}

HtmlWriter& HtmlWriter::operator<<(FormatTag tag)
{
    const TagInfo* info = std::ranges::find(Tags, tag == FormatTag::HeadingEnd ? m_headingEnd : tag, &TagInfo::tag);
    if (info == std::end(Tags)) return *this;
    switch (info->role) {
    case Role::Plain: break;
    case Role::Heading: m_headingEnd = (info + 1)->tag; break;
    case Role::DataCell:
    case Role::HeaderCell:
        leaveColumn();
        m_cellEnd = info->role == Role::DataCell ? "</td>" : "</th>";
        break;
    case Role::Row:
    case Role::TableEnd:
        leaveRow();
        m_inRow = info->role == Role::Row;
        break;
    }
    writeRaw(info->markup);
    return *this;
}

HtmlWriter& HtmlWriter::operator<<(const Link& link)
{
    writeRaw("<a");
    if (!link.target.empty()) writeAttribute("href", L'#' + link.target);
    if (!link.name.empty()) writeAttribute("Name", link.name);
    writeRaw(">");
    return *this;
}

bool HtmlWriter::addPng(const std::wstring& fileName, unsigned width, unsigned height)
{
    const std::optional<std::string> image = FileSystem::readFile(fileName);
    if (image) addPngBytes(*image, width, height);
    return image.has_value();
}

void HtmlWriter::addPngBytes(std::string_view image, unsigned width, unsigned height)
{
    const std::string text = BaseKit::Base64::encode(image.data(), image.size());
    writeRaw("<img src=\"data:image/png;base64,\n");
    for (std::size_t at = 0; at < text.size(); at += Base64LineLength)
        writeRaw(text.substr(at, Base64LineLength) + '\n');
    writeRaw(toUtf8(formatText(LR"(" width="%u" height="%u" />)", width, height)));
}

void HtmlWriter::addPngFileRef(const std::wstring& fileName)
{
    *this << FormatTag::Heading1 << L"Performance Graph" << FormatTag::Heading1End << FormatTag::Paragraph;
    writeRaw("<img");
    writeAttribute("src", FileSystem::getFileName(fileName));
    writeRaw("/>\n");
}

void HtmlWriter::writeRaw(std::string_view bytes)
{
    if (!m_output.isPending()) return;
    std::string onDisk;
    for (const char byte : bytes) {
        if (byte == '\n' && !onDisk.ends_with('\r')) onDisk += '\r';
        onDisk += byte;
    }
    std::ignore = m_output.file().write(onDisk); // the file remembers a failure, and close reports it
}

void HtmlWriter::writeAttribute(const std::string& name, std::wstring_view value)
{
    writeRaw(' ' + name + "=\"" + escape(toUtf8(value), Context::Attribute) + '"');
}

void HtmlWriter::leaveColumn()
{
    writeRaw(std::exchange(m_cellEnd, {}));
}

void HtmlWriter::leaveRow()
{
    leaveColumn();
    if (std::exchange(m_inRow, false)) writeRaw("</tr>");
}
