// What the numbers of script errors mean, for errors that the engine reports without a description of its own.
#pragma once

#include <windows.h>

#include <string>

/// "Error 1002: Syntax error" for the language's own errors (their HRESULTs carry the number in the low word), and the
/// system's text with the HRESULT in hexadecimal for any other.
std::wstring describeScriptErrorCode(HRESULT code);
