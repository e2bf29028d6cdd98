// What the source formatter knows of each kind of file: its extensions, its word characters and its keywords.
#pragma once

#include <string>
#include <string_view>

enum class SourceLanguage { NotSet, Cpp, CppWithoutPreprocessor, Template, CSharp, PlainText, Java };

// How a keyword moves the indentation, in levels.
struct tCodeKeyWord {
    int lineOffset;  // of its own line
    int levelChange; // of the lines after it
};

SourceLanguage languageOfFile(const std::wstring& fileName);
// Null for an ordinary word.
const tCodeKeyWord* findKeyWord(SourceLanguage language, std::wstring_view word);

constexpr bool isWordSign(SourceLanguage language, wchar_t unit)
{
    if (unit == L'%') return language == SourceLanguage::Template || language == SourceLanguage::PlainText;
    return (unit >= L'a' && unit <= L'z') || (unit >= L'A' && unit <= L'Z') || (unit >= L'0' && unit <= L'9') ||
           unit == L'_';
}

constexpr bool isKeySign(wchar_t unit)
{
    constexpr std::wstring_view KeySigns = L"+-*/,'\"&:<>(){}[];#";
    return KeySigns.find(unit) != KeySigns.npos;
}
