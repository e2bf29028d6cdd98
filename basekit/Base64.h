// Converts between bytes and Base64 text (RFC 4648, padded, without line breaks).
#pragma once

#include "basekit/Export.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace BaseKit {

class BASEKIT_API Base64 {
public:
    Base64() = delete;

    static std::string encode(const void* bytes, std::size_t count);
    // Stops at the first character outside the alphabet, be it padding or a line break.
    static std::string decode(std::string_view text);
};

} // namespace BaseKit
