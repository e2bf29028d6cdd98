/*
 * Cuts script code into words, statements and top-level procedures by a light scan that does not
 * parse expressions. Scanner yields tokens with their position and line, readStatement gathers the
 * first words of one statement from them, and outlineScript walks the statements with a small
 * state: outside, in a procedure or in a class. A declaration in an unexpected place, or one left
 * open, makes the whole outline fail rather than give a partial one. namesUsedIn reads the same
 * tokens without regard to statements.
 */
#include "vu-ta/automation/ScriptOutline.h"

#include <cwctype>
#include <utility>

namespace {

enum class Token { Word, Other, EndOfStatement, End };

bool isLineEnd(wchar_t c)
{
    return c == L'\r' || c == L'\n';
}

/// Letters beyond ASCII too: where the engine takes none in a name, the file does not compile and is not outlined.
bool isWordStart(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= 0x80 && std::iswalpha(c));
}

bool isWordPart(wchar_t c)
{
    return isWordStart(c) || (c >= L'0' && c <= L'9') || c == L'_';
}

/// Splits script code into words and the ends of statements, passing over strings, comments, date literals and
/// continued lines as the engine does.
class Scanner {
public:
    explicit Scanner(std::wstring_view code) : m_code(code) {}

    Token next()
    {
        skipBlanks();
        m_begin = m_position;
        m_tokenLine = m_line;
        m_bracketed = false;
        if (m_position >= m_code.size()) return Token::End;
        const wchar_t c = m_code[m_position];
        if (isLineEnd(c)) {
            skipLineEnd();
            m_statementStart = true;
            return Token::EndOfStatement;
        }
        if (c == L':') {
            ++m_position;
            m_statementStart = true;
            return Token::EndOfStatement;
        }
        const bool atStatementStart = std::exchange(m_statementStart, false);
        // A comment runs up to the line end but leaves that end to the nested call, so the
        // statement before the comment still ends there. The nested call meets a line end or the
        // end of the code, and so goes no deeper.
        if (c == L'\'') {
            skipToLineEnd();
            m_statementStart = atStatementStart;
            return next();
        }
        if (isWordStart(c)) {
            while (m_position < m_code.size() && isWordPart(m_code[m_position]))
                ++m_position;
            // Rem opens a comment only as the first word of a statement, which may also follow a
            // colon. Elsewhere it is returned as a word like the rest.
            if (atStatementStart && foldScriptName(word()) == L"rem") {
                skipToLineEnd();
                m_statementStart = true;
                return next();
            }
            return Token::Word;
        }
        ++m_position;
        if (c == L'"') {
            // A doubled quote stands for one within the string.
            while (m_position < m_code.size() && !isLineEnd(m_code[m_position]))
                if (m_code[m_position++] == L'"') {
                    // In "a""b" the second quote is followed by a third, so both are passed over
                    // and the loop goes on to the fourth, where it stops. An unclosed string ends
                    // with its line, so the statements after it are still seen.
                    if (m_position >= m_code.size() || m_code[m_position] != L'"') break;
                    ++m_position;
                }
        } else if (c == L'#' || c == L'[') {
            // Between these delimiters a colon or an apostrophe has no meaning of its own, so
            // #10:30# stays one token instead of ending a statement.
            const wchar_t close = c == L'#' ? L'#' : L']';
            while (m_position < m_code.size() && !isLineEnd(m_code[m_position]) && m_code[m_position] != close)
                ++m_position;
            if (m_position < m_code.size() && m_code[m_position] == close) ++m_position;
            if (c == L'[') {
                m_bracketed = true;
                return Token::Word;
            }
        }
        return Token::Other;
    }

    std::wstring_view word() const { return m_code.substr(m_begin, m_position - m_begin); }
    std::wstring_view text() const { return word(); }
    bool isBracketed() const { return m_bracketed; }
    std::size_t begin() const { return m_begin; }
    std::size_t position() const { return m_position; }
    unsigned line() const { return m_tokenLine; }

private:
    void skipBlanks()
    {
        while (m_position < m_code.size()) {
            const wchar_t c = m_code[m_position];
            const bool blank = c == L' ' || c == L'\t' || c == L'\f' || c == L'\v';
            // An underscore inside a word is taken with the word, so x_1 does not get here. One
            // that stands after a blank joins the lines if nothing but blanks follows it.
            if (!blank && !(c == L'_' && continuesLine())) break;
            ++m_position;
        }
    }

    /// An underscore at the end of a line joins the next one to it.
    bool continuesLine()
    {
        std::size_t after = m_position + 1;
        while (after < m_code.size() && (m_code[after] == L' ' || m_code[after] == L'\t'))
            ++after;
        if (after < m_code.size() && !isLineEnd(m_code[after])) return false;
        m_position = after;
        skipLineEnd();
        // Steps back by one because skipBlanks advances once more after this returns true. Without
        // it the first character of the joined line would be lost.
        --m_position;
        return true;
    }

    /// The engine numbers its lines by their LF alone, so a CR on its own ends a statement but no line.
    void skipLineEnd()
    {
        if (m_position < m_code.size() && m_code[m_position] == L'\r') ++m_position;
        if (m_position < m_code.size() && m_code[m_position] == L'\n') {
            ++m_position;
            ++m_line;
        }
    }

    void skipToLineEnd()
    {
        while (m_position < m_code.size() && !isLineEnd(m_code[m_position]))
            ++m_position;
    }

    std::wstring_view m_code;
    std::size_t m_position = 0;
    std::size_t m_begin = 0;
    unsigned m_line = 0;
    unsigned m_tokenLine = 0;
    bool m_statementStart = true;
    bool m_bracketed = false;
};

/// One statement's first words, lower case, with where it begins.
struct Statement {
    std::vector<std::wstring> words; ///< up to the first token that is no word, or the fourth word
    std::size_t begin = 0;
    std::size_t end = 0; ///< after its last word read
    unsigned line = 0;
    bool opensParentheses = false; ///< right after the words read
    bool emptyParentheses = false;
    bool bracketedName = false;
    bool isEmpty = true;
};

/// Reads the statement to its end; false at the end of the code.
bool readStatement(Scanner& scanner, Statement& statement)
{
    statement = {};
    bool wordsOnly = true;
    for (Token token = scanner.next();; token = scanner.next()) {
        // A last statement without a line end is still handed out. The call after it finds nothing
        // more and returns false.
        if (token == Token::End) return !statement.isEmpty;
        if (token == Token::EndOfStatement) {
            if (statement.isEmpty) continue;
            return true;
        }
        if (statement.isEmpty) {
            statement.begin = scanner.begin();
            statement.line = scanner.line();
            statement.isEmpty = false;
        }
        if (!wordsOnly) continue;
        // Four is one more than the longest heading needs: Private Sub Foo has three words, and a
        // fourth tells outlineScript that something follows the name.
        if (token == Token::Word && statement.words.size() < 4) {
            statement.words.push_back(foldScriptName(scanner.word()));
            if (scanner.isBracketed()) statement.bracketedName = true;
            statement.end = scanner.position();
            continue;
        }
        wordsOnly = false;
        if (token == Token::Other && scanner.text() == L"(") {
            statement.opensParentheses = true;
            const Token after = scanner.next();
            statement.emptyParentheses = after == Token::Other && scanner.text() == L")";
            // The token after the parenthesis is already consumed, so if it ended the statement
            // the function must return now, or the next statement would run into this one. Sub
            // Foo() sets emptyParentheses, Sub Foo(a) does not.
            if (after == Token::EndOfStatement || after == Token::End) return true;
        }
    }
}

} // namespace

std::wstring foldScriptName(std::wstring_view name)
{
    std::wstring folded(name);
    for (wchar_t& c : folded)
        c = static_cast<wchar_t>(std::towlower(c));
    return folded;
}

std::optional<ScriptOutline> outlineScript(std::wstring_view code)
{
    ScriptOutline outline;
    // A copy of the same length, so the offsets found in the code also index it when the
    // procedures are blanked at the end.
    outline.rest.assign(code);
    Scanner scanner(code);
    enum class Inside { Nothing, Procedure, Class } inside = Inside::Nothing;
    std::wstring endWord;
    ScriptProcedureText procedure;
    for (Statement statement; readStatement(scanner, statement);) {
        const std::vector<std::wstring>& words = statement.words;
        const auto word = [&](std::size_t index) { return index < words.size() ? words[index] : std::wstring(); };
        const bool modified = word(0) == L"public" || word(0) == L"private";
        const std::wstring kind = word(modified ? 1 : 0);
        const bool declares = kind == L"sub" || kind == L"function" || kind == L"class" || kind == L"property";
        if (inside == Inside::Procedure) {
            if (declares) return std::nullopt;
            // The end must match the kind that opened the procedure: End Function inside a Sub is
            // passed over, and a Sub that is still open after the last statement makes the outline
            // fail.
            if (word(0) == L"end" && word(1) == endWord && words.size() == 2) {
                procedure.end = statement.end;
                outline.procedures.push_back(std::move(procedure));
                procedure = {};
                inside = Inside::Nothing;
            }
            continue;
        }
        // A class is passed over with its methods, so their Subs and Functions are not listed as
        // procedures and stay in the rest.
        if (inside == Inside::Class) {
            if (word(0) == L"end" && word(1) == L"class") inside = Inside::Nothing;
            if (kind == L"class") return std::nullopt;
            continue;
        }
        const bool endsDeclaration =
            word(0) == L"end" && (word(1) == L"sub" || word(1) == L"function" || word(1) == L"class");
        // Nothing is open here, so an end of a procedure or class has no beginning. Other ends,
        // such as End If, pass.
        if (endsDeclaration || kind == L"property") return std::nullopt;
        if (word(0) == L"option" && word(1) == L"explicit") outline.optionExplicit = true;
        if (kind == L"class") inside = Inside::Class;
        if (kind != L"sub" && kind != L"function") continue;
        // The name is the word after the kind, and nothing but parentheses may follow it on the line.
        const std::size_t nameIndex = modified ? 2 : 1;
        if (words.size() != nameIndex + 1 || statement.bracketedName) return std::nullopt;
        inside = Inside::Procedure;
        endWord = kind;
        procedure.isPrivate = word(0) == L"private";
        procedure.hasParameters = statement.opensParentheses && !statement.emptyParentheses;
        procedure.begin = statement.begin;
        procedure.line = statement.line;
        // Spelt as in the file: the words were folded, the code was not.
        Scanner name(code.substr(statement.begin));
        // For Private Sub Foo the index of the name is 2, and three calls leave the scanner on
        // Foo.
        for (std::size_t index = 0; index <= nameIndex; ++index)
            name.next();
        procedure.name.assign(name.word());
    }
    if (inside != Inside::Nothing) return std::nullopt;
    for (const ScriptProcedureText& found : outline.procedures)
        for (std::size_t index = found.begin; index < found.end; ++index)
            if (!isLineEnd(outline.rest[index])) outline.rest[index] = L' ';
    return outline;
}

std::vector<std::wstring> namesUsedIn(std::wstring_view code)
{
    std::vector<std::wstring> names;
    Scanner scanner(code);
    bool afterDot = false;
    for (Token token = scanner.next(); token != Token::End; token = scanner.next()) {
        if (token == Token::Word && !afterDot && !scanner.isBracketed())
            names.push_back(foldScriptName(scanner.word()));
        // Foo.Bar(Baz) gives foo and baz, as Bar stands right after a dot. Keywords and repeated
        // names come out too, so a caller must put up with both.
        afterDot = token == Token::Other && scanner.text() == L".";
    }
    return names;
}
