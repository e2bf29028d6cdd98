// Re-indents source text that arrives in fragments, by a small lexical analysis whose state spans the fragments.
#pragma once

#include "basekit/codegen/SourceLanguage.h"

#include <string>
#include <string_view>

struct FormatSettings {
    SourceLanguage language = SourceLanguage::NotSet;
    bool indents = true;
    bool makesUnicode = false;  // writes L before string literals
    bool forcesNewLine = false; // gives braces lines of their own
    bool removesDoubleBlanks = true;
    bool removesComments = false;
    bool usesTabs = false;
    unsigned indentSize = 2;
};

struct FormatState {
    enum class Mode { Code, Literal, Preprocessor, LineComment, BlockComment };

    Mode mode = Mode::Code;
    wchar_t closingQuote = 0;
    wchar_t pairStart = 0; // the previous unit of a literal or block comment, unless it ended a pair
    int commentDepth = 0;
    bool isAtLineStart = true;
    bool followsBlank = false;
    bool isLineBreakPending = false;
    bool continuesStatement = false;
    int blockLevel = 0;
    int parenDepth = 0;
    int lineOffset = 0; // extra levels for the current line only
};

void formatSource(std::wstring_view text, const FormatSettings& settings, FormatState& state, std::wstring& output);
