#pragma once

#include <cstdint>
#include <string>
#include <vector>

// RFC 4648 base64 with a choosable alphabet. The receiver's texts come without "="
// padding, so the codec can leave it off when encoding and supply it when decoding.
class Base64Codec {
public:
    // Error results of decode().
    enum Error {
        BadLength = -2, // a remainder of 1 when the text is divided into groups of 4
        NotGroupsOfFour = -3,
        BadCharacter = -5,
        PaddingTooEarly = -6,
        PaddingMismatch = -7,
    };

    // alphabet: 64 characters without CR, LF or "="; null or any other text gives the standard one.
    explicit Base64Codec(const char *alphabet = nullptr, bool usePadding = true, bool skipWhitespace = false);

    std::string encode(const uint8_t *data, size_t length) const;
    // Number of bytes written to out (replaced), or one of Error.
    int decode(const std::string &text, std::vector<uint8_t> &out) const;

private:
    char m_alphabet[64];
    int8_t m_values[256];
    bool m_usePadding;
    bool m_skipWhitespace;
};
