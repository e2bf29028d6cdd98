// Holds the UTF-8 form of a text for an interface that wants a pointer to 8-bit characters.
#pragma once

#include "basekit/Text.h"

#include <string>

class Utf8Text {
public:
    /// Null counts as the empty text.
    explicit Utf8Text(const wchar_t* text) : m_bytes(toUtf8(text ? text : L"")) {}

    /// Never null, and valid as long as the holder lives.
    const char* utf8() const { return m_bytes.c_str(); }

private:
    std::string m_bytes;
};
