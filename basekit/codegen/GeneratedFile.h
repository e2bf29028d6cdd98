// Turns generated text into a file: UTF-8, with the hand-written regions of the old file, written only if changed.
#pragma once

#include "basekit/codegen/SourceText.h"

#include <string>
#include <string_view>

struct StreamCloseInfo {
    std::wstring fileName;
    std::wstring message;
    bool written = false;
    bool changed = false;
    bool newFile = false;
};

// One unit for each byte, such that writeGeneratedFile gives the same byte back whatever the encoding was.
std::wstring widenBytes(std::string_view bytes);

std::wstring lineFileNameOf(const std::wstring& fileName);

// Writes the line-information file too. False when the file was up to date, and when its regions could not be read.
bool writeGeneratedFile(const std::wstring& fileName, const SourceText& text, bool discard, StreamCloseInfo& report);
