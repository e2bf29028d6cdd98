/*
 * Reformats source text with a state machine that handles indentation, line breaks, blanks and
 * comments. A Formatter lives for one call, while mode, block level and other progress stay in the
 * caller's FormatState, so a literal or comment may start in one call and end in a later one. In
 * code mode, words, comment openings and key signs are picked out, and some of them switch the
 * mode. Indentation is held back until the first non-blank unit of a line, when the level is
 * known.
 */
#include "basekit/codegen/SourceFormatter.h"

#include "basekit/codegen/SourceText.h"

#include <algorithm>
#include <utility>

namespace {

using Mode = FormatState::Mode;

constexpr std::wstring_view Blanks = L" \t";
// Large enough to outweigh the block level, so that writeIndentation ends up at level 0.
constexpr int ColumnZeroOffset = -10000;

class Formatter {
public:
    Formatter(std::wstring_view text, const FormatSettings& settings, FormatState& state, std::wstring& output)
        : m_rest(text), m_settings(settings), m_state(state), m_output(output)
    {}

    void run()
    {
        while (!m_rest.empty()) {
            // Markers are copied in every mode and leave the state alone, so they can't end a
            // literal or count as the start of a line.
            if (SourceText::isMarker(m_rest.front())) {
                m_output += take();
                continue;
            }
            switch (m_state.mode) {
            case Mode::Code: continueCode(); break;
            case Mode::Literal: continueLiteral(take()); break;
            case Mode::Preprocessor:
            case Mode::LineComment: continueLine(take()); break;
            case Mode::BlockComment: continueBlockComment(take()); break;
            }
        }
    }

private:
    bool isTemplate() const { return m_settings.language == SourceLanguage::Template; }

    wchar_t take()
    {
        const wchar_t unit = m_rest.front();
        m_rest.remove_prefix(1);
        return unit;
    }

    bool skip(std::wstring_view prefix)
    {
        if (!m_rest.starts_with(prefix)) return false;
        m_rest.remove_prefix(prefix.size());
        return true;
    }

    std::wstring_view restAfterBlanks() const
    {
        // When only blanks are left, find_first_not_of gives npos, which substr would reject; the
        // cap turns this into an empty view.
        return m_rest.substr(std::min(m_rest.find_first_not_of(Blanks), m_rest.size()));
    }

    std::wstring_view leadingWord(std::wstring_view text) const
    {
        const auto isInWord = [&](wchar_t unit) { return isWordSign(m_settings.language, unit); };
        return {text.begin(), std::ranges::find_if_not(text, isInWord)};
    }

    void continueCode()
    {
        // The blanks before a template keyword are dropped because writeWord puts the computed
        // indentation in their place. Other template lines keep theirs.
        if (isTemplate() && m_state.isAtLineStart && findKeyWord(m_settings.language, leadingWord(restAfterBlanks())))
            m_rest = restAfterBlanks();
        if (m_state.isLineBreakPending) {
            // Returns to the loop, since the skipped blank may have been the last unit and the
            // code below needs at least one.
            if (skip(L" ")) return;
            // If the input brings its own line break after the brace, that one serves and none is
            // added.
            if (m_rest.front() != L'\r' && m_rest.front() != L'\n') makeNewLine();
        }
        if (const std::wstring_view word = leadingWord(m_rest); !word.empty()) {
            m_rest.remove_prefix(word.size());
            writeWord(word);
        } else if (skip(L"//")) {
            startComment(Mode::LineComment, L"//");
        } else if (skip(L"/*")) {
            startComment(Mode::BlockComment, L"/*");
        } else {
            evalKeySign(take());
        }
    }

    void writeWord(std::wstring_view word)
    {
        if (const tCodeKeyWord* keyWord = findKeyWord(m_settings.language, word)) {
            // The offset must be set before the first letter is written, and write clears it
            // again, so it moves only a keyword that starts a line. The level change comes
            // afterwards and counts from the next line on.
            m_state.lineOffset = keyWord->lineOffset;
            writeIndented(word.front());
            changeBlockLevel(keyWord->levelChange);
        } else {
            dumpFormatted(word.front());
        }
        m_output += word.substr(1);
        m_state.continuesStatement = !isTemplate();
    }

    void evalKeySign(wchar_t sign)
    {
        switch (sign) {
        case L'"':
        case L'\'': return startLiteral(sign);
        case L'#': return startPreprocessorLine();
        case L'{': return openBlock();
        case L'}': return closeBlock();
        case L'(':
        case L'[':
            dumpFormatted(sign);
            // Raised after the bracket is written, and lowered before a closing one is, so both
            // are indented at the outer depth.
            if (!isTemplate()) ++m_state.parenDepth;
            return;
        case L')':
        case L']': m_state.parenDepth = std::max(0, m_state.parenDepth - 1); break;
        case L':':
            // A colon that starts a line, as before a constructor's initializers, leaves the
            // statement open, so its line is indented as a continuation.
            if (m_state.isAtLineStart) break;
            [[fallthrough]];
        case L',':
        case L';':
            // Inside brackets these signs don't end the statement, as with the semicolons of a for
            // loop.
            if (m_state.parenDepth == 0) m_state.continuesStatement = false;
            break;
        }
        dumpFormatted(sign);
    }

    void openBlock()
    {
        m_state.continuesStatement = false;
        if (m_settings.forcesNewLine && !m_state.isAtLineStart) {
            if (skip(L"}")) {
                dumpFormatted(L'{');
                dumpFormatted(L'}');
                return;
            }
            // The brace moves to a line of its own and a new break follows it, so the break
            // already in the input is swallowed to avoid an empty line.
            if (restAfterBlanks().starts_with(L"\r\n")) m_rest = restAfterBlanks().substr(2);
            makeNewLine();
        }
        if (!isTemplate()) changeBlockLevel(1);
        // Offsets the level just raised, for the brace alone: at block level 1 the level becomes
        // 2, the brace is indented by 2 - 1 = 1 and the lines after it by 2.
        m_state.lineOffset = -1;
        m_state.parenDepth = 0;
        dumpFormatted(L'{');
        m_state.isLineBreakPending = m_settings.forcesNewLine;
    }

    void closeBlock()
    {
        m_state.continuesStatement = false;
        if (m_settings.forcesNewLine && !m_state.isAtLineStart) makeNewLine();
        // Lowered before the brace is written, so that it lines up with its opening brace. Surplus
        // closing braces stop at level 0.
        if (!isTemplate()) changeBlockLevel(-1);
        dumpFormatted(L'}');
    }

    void changeBlockLevel(int change) { m_state.blockLevel = std::max(0, m_state.blockLevel + change); }

    void startLiteral(wchar_t quote)
    {
        // Only double quotes get the prefix, and not if the output already ends with one.
        // Preprocessor lines don't come through here, so the name in an include stays as it is.
        if (quote == L'"' && m_settings.makesUnicode && !m_output.ends_with(L'L')) dumpFormatted(L'L');
        dumpFormatted(quote);
        m_state.mode = Mode::Literal;
        m_state.closingQuote = quote;
        m_state.pairStart = 0;
    }

    void continueLiteral(wchar_t unit)
    {
        m_output += unit;
        const bool isEscaped = m_state.pairStart == L'\\';
        // An escaped unit is forgotten, so in "a\\" the second backslash does not escape the
        // closing quote.
        m_state.pairStart = isEscaped ? 0 : unit;
        if (unit == m_state.closingQuote && !isEscaped) m_state.mode = Mode::Code;
    }

    void startPreprocessorLine()
    {
        using enum SourceLanguage;
        const SourceLanguage language = m_settings.language;
        if (language == Cpp) m_state.lineOffset = ColumnZeroOffset;
        // In other languages the sign is ordinary code and the mode stays as it is.
        if (language == Cpp || language == CSharp || language == Java) {
            m_state.continuesStatement = false;
            m_state.mode = Mode::Preprocessor;
        }
        dumpFormatted(L'#');
    }

    void startComment(Mode mode, std::wstring_view opening)
    {
        m_state.mode = mode;
        m_state.commentDepth = 1;
        m_state.pairStart = 0;
        // The mode is switched even when comments are removed, because the later units must still
        // be recognised to be dropped.
        if (m_settings.removesComments) return;
        for (const wchar_t unit : opening)
            dumpFormatted(unit);
    }

    void continueLine(wchar_t unit)
    {
        if (unit == L'\n') {
            // Written even when the comment is removed, or the next line of code would join this
            // one.
            dumpFormatted(unit);
            m_state.mode = Mode::Code;
        } else if (m_state.mode == Mode::Preprocessor || !m_settings.removesComments) {
            m_output += unit;
        }
    }

    void continueBlockComment(wchar_t unit)
    {
        if (!m_settings.removesComments) dumpFormatted(unit);
        const bool opens = m_state.pairStart == L'/' && unit == L'*';
        const bool closes = m_state.pairStart == L'*' && unit == L'/';
        m_state.pairStart = opens || closes ? 0 : unit;
        m_state.commentDepth += opens - closes;
        if (m_state.commentDepth == 0) m_state.mode = Mode::Code;
    }

    void makeNewLine()
    {
        m_output += L'\r';
        // Goes through write so that the line start is noted and a pending break counts as done.
        write(L'\n');
    }

    // A template keeps its own layout; only its keywords are indented.
    void dumpFormatted(wchar_t unit)
    {
        if (isTemplate())
            write(unit);
        else
            writeIndented(unit);
    }

    void writeIndented(wchar_t unit)
    {
        if (unit == L' ' && m_state.followsBlank && m_settings.removesDoubleBlanks) return;
        if (m_state.isAtLineStart && m_settings.indents && unit != L'\n') {
            // The blanks the input has at the start of a line are dropped in favour of the
            // computed indentation.
            if (Blanks.find(unit) != Blanks.npos) return;
            writeIndentation();
        }
        write(unit);
    }

    void writeIndentation()
    {
        const bool isContinued = m_state.continuesStatement && m_state.mode == Mode::Code;
        const std::size_t level =
            std::max(0, m_state.blockLevel + isContinued + m_state.lineOffset + m_state.parenDepth);
        if (m_settings.usesTabs)
            m_output.append(level, L'\t');
        else
            m_output.append(level * m_settings.indentSize, L' ');
    }

    void write(wchar_t unit)
    {
        m_output += unit;
        m_state.followsBlank = unit == L' ';
        m_state.isAtLineStart = unit == L'\n';
        // An offset applies up to the first unit written after it was set.
        m_state.lineOffset = 0;
        if (m_state.isAtLineStart) m_state.isLineBreakPending = false;
    }

    std::wstring_view m_rest;
    const FormatSettings& m_settings;
    FormatState& m_state;
    std::wstring& m_output;
};

} // namespace

void formatSource(std::wstring_view text, const FormatSettings& settings, FormatState& state, std::wstring& output)
{
    // Plain text is copied whole and leaves the format state untouched.
    if (settings.language == SourceLanguage::PlainText)
        output += text;
    else
        Formatter(text, settings, state, output).run();
}
