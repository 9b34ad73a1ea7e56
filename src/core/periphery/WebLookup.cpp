/*
 * Builds each look-up address by appending the encoded phrase to a fixed query address.
 */
#include "core/periphery/WebLookup.h"

namespace penmoor {
namespace {

bool StaysAsItIs(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string EncodeLookupPhrase(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // Three output bytes per input byte is the most the encoding can produce, so the string never
    // reallocates.
    encoded.reserve(bytes.size() * 3);
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        if (StaysAsItIs(c)) {
            encoded += static_cast<char>(c);
        } else if (c == ' ') {
            encoded += '+';
        } else {
            encoded += '%';
            // High nibble first, then low: byte 0xE9 becomes "%E9", and each byte of a multi-byte
            // character is encoded on its own.
            encoded += kHex[c >> 4];
            encoded += kHex[c & 0x0F];
        }
    }
    return encoded;
}

std::string SearchAddress(std::string_view phrase)
{
    return "https://www.google.com/search?q=" + EncodeLookupPhrase(phrase);
}

std::string EncyclopediaAddress(std::string_view phrase)
{
    return "https://en.wikipedia.org/w/index.php?search=" + EncodeLookupPhrase(phrase);
}

}  // namespace penmoor
