#include "basekit/codegen/SourceLanguage.h"

#include "basekit/FileSystem.h"
#include "basekit/Text.h"

#include <algorithm>
#include <span>

namespace {

using enum SourceLanguage;

constexpr std::pair<std::wstring_view, SourceLanguage> Extensions[] = {{L".cpp", Cpp},   {L".hpp", Cpp},  {L".c", Cpp},
                                                                       {L".idl", Cpp},   {L".h", Cpp},    {L".i", Cpp},
                                                                       {L".cs", CSharp}, {L".java", Java}};

struct KeyWord {
    std::wstring_view word;
    tCodeKeyWord effect;
};

// Words such as "if" and "while" need no entry: their statement continues on the next line like any other.
constexpr tCodeKeyWord Label{-1, 0};
constexpr tCodeKeyWord BlockStart{0, 1};
constexpr tCodeKeyWord BlockEnd{-1, -1};

constexpr KeyWord CppKeyWords[] = {
    {L"case", Label}, {L"default", Label}, {L"public", Label}, {L"protected", Label}, {L"private", Label}};
constexpr KeyWord JavaAndCSharpKeyWords[] = {{L"case", Label}, {L"default", Label}};
constexpr KeyWord TemplateKeyWords[] = {{L"%if", BlockStart},  {L"%ifnot", BlockStart},   {L"%switch", BlockStart},
                                        {L"%endif", BlockEnd}, {L"%endswitch", BlockEnd}, {L"%case", Label},
                                        {L"%elseif", Label},   {L"%else", Label}};

std::span<const KeyWord> keyWordsOf(SourceLanguage language)
{
    switch (language) {
    case Java:
    case CSharp: return JavaAndCSharpKeyWords;
    case Template: return TemplateKeyWords;
    case PlainText: return {};
    default: return CppKeyWords;
    }
}

} // namespace

SourceLanguage languageOfFile(const std::wstring& fileName)
{
    const std::wstring fileExtension = FileSystem::getFileExtension(fileName);
    for (const auto& [extension, language] : Extensions)
        if (equalsNoCase(extension, fileExtension)) return language;
    return PlainText;
}

const tCodeKeyWord* findKeyWord(SourceLanguage language, std::wstring_view word)
{
    const std::span<const KeyWord> keyWords = keyWordsOf(language);
    const auto found = std::ranges::find(keyWords, word, &KeyWord::word);
    return found != keyWords.end() ? &found->effect : nullptr;
}
