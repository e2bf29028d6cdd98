// The text of each kind of value in the configuration file. Private to this library.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

std::wstring toSettingText(bool value);
std::wstring toSettingText(int value);
std::wstring toSettingText(unsigned value);
std::wstring toSettingText(double value);
std::wstring toSettingText(COLORREF color); ///< #RRGGBB
std::wstring toSettingText(const std::wstring& text);

// A text that cannot be read leaves the value as it is.
void readSettingText(bool& value, std::wstring_view text);
void readSettingText(int& value, std::wstring_view text);
void readSettingText(unsigned& value, std::wstring_view text);
void readSettingText(double& value, std::wstring_view text);
void readSettingText(COLORREF& color, std::wstring_view text);
void readSettingText(std::wstring& value, std::wstring_view text);

template <class Value>
concept SettingValue = requires(Value& value)
{
    readSettingText(value, std::wstring_view());
};
