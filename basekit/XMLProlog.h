// Inspects what precedes a document's first element, since not every platform reader can be told to refuse a DTD.
#pragma once

#include "basekit/SaxReader.h"

#include <optional>
#include <string_view>

// Passes only white space, comments and processing instructions, in an encoding that cannot hide markup.
std::optional<ParseErrorInfo> checkProlog(std::string_view document);
