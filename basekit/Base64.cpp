#include "basekit/Base64.h"

namespace BaseKit {
namespace {

constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int BitsPerCharacter = 6;
constexpr int BitsPerByte = 8;
constexpr std::size_t GroupLength = 4;

} // namespace

std::string Base64::encode(const void* bytes, std::size_t count)
{
    std::string text;
    unsigned bits = 0;
    int bitCount = 0;
    for (const char byte : std::string_view(static_cast<const char*>(bytes), count)) {
        bits = bits << BitsPerByte | static_cast<unsigned char>(byte);
        for (bitCount += BitsPerByte; bitCount >= BitsPerCharacter; bitCount -= BitsPerCharacter)
            text += Alphabet[(bits >> (bitCount - BitsPerCharacter)) % Alphabet.size()];
    }
    if (bitCount > 0) text += Alphabet[(bits << (BitsPerCharacter - bitCount)) % Alphabet.size()];
    while (text.size() % GroupLength != 0)
        text += '=';
    return text;
}

std::string Base64::decode(std::string_view text)
{
    std::string bytes;
    unsigned bits = 0;
    int bitCount = 0;
    for (const char character : text) {
        const std::size_t value = Alphabet.find(character);
        if (value == Alphabet.npos) break;
        bits = bits << BitsPerCharacter | static_cast<unsigned>(value);
        bitCount += BitsPerCharacter;
        if (bitCount >= BitsPerByte) {
            bitCount -= BitsPerByte;
            bytes += static_cast<char>(bits >> bitCount);
        }
    }
    return bytes;
}

} // namespace BaseKit
