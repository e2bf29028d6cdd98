// Writes one HTML page in UTF-8: a fixed frame, escaped text, a fixed set of tags, anchors and embedded images.
#pragma once

#include "basekit/Export.h"
#include "basekit/ReplaceFile.h"

#include <exception>
#include <string>
#include <string_view>

// A cell, a row and the end of a table close the open cell or row by themselves.
enum class FormatTag {
    HorizontalRule = 1,
    TableRow,
    CellLeft,
    CellCenter,
    CellRight,
    HeaderCell,
    Paragraph,
    TableBegin,
    TableEnd,
    LineBreak,
    LinkEnd,
    NewLine,
    Heading1 = 15,
    Heading1End,
    Heading2,
    Heading2End,
    Heading3,
    Heading3End,
    Heading4,
    Heading4End,
    HeadingEnd, // of the heading opened last
    Bold = 26,
    BoldEnd
};

class BASEKIT_API HtmlWriter {
public:
    // Starts an anchor that points to the anchor named `target` and is itself called `name`; either may be empty.
    struct Link {
        std::wstring target;
        std::wstring name;
    };

    HtmlWriter() = default;
    HtmlWriter(const HtmlWriter&) = delete;
    HtmlWriter& operator=(const HtmlWriter&) = delete;
    // Closes, but abandons the page when an exception cut it short.
    ~HtmlWriter();

    // An export.css in the style folder, which brings its own style element, takes the place of the built-in style.
    [[nodiscard]] bool open(const std::wstring& fileName, std::wstring_view title, const std::wstring& styleFolder);
    // An existing file is replaced only now, and only if the whole page could be written.
    [[nodiscard]] bool close();

    HtmlWriter& operator<<(std::wstring_view text);
    HtmlWriter& operator<<(const wchar_t* text) { return text ? *this << std::wstring_view(text) : *this; }
    HtmlWriter& operator<<(std::string_view utf8Text);
    HtmlWriter& operator<<(unsigned number);
    HtmlWriter& operator<<(FormatTag tag);
    HtmlWriter& operator<<(const Link& link);

    // Embeds the image in the page. False, with nothing written, when the file cannot be read.
    [[nodiscard]] bool addPng(const std::wstring& fileName, unsigned width, unsigned height);
    void addPngBytes(std::string_view image, unsigned width, unsigned height);
    // A heading and an image that refers to a file beside the page.
    void addPngFileRef(const std::wstring& fileName);

private:
    void writeRaw(std::string_view bytes);
    void writeAttribute(const std::string& name, std::wstring_view value);
    void leaveColumn();
    void leaveRow();

    FileReplacement m_output;
    std::string_view m_cellEnd; // the end tag of the open cell
    bool m_inRow = false;
    FormatTag m_headingEnd{};
    int m_exceptionsAtStart = std::uncaught_exceptions();
};
