/*
 * Translates bytes to base64 text and back through two tables that the constructor builds from one
 * alphabet: position to character for encode(), character to position for decode(). decode() first
 * normalises the text, dropping whitespace and supplying missing padding where the settings ask
 * for it, then checks and unpacks it four characters at a time.
 */
#include "Base64Codec.h"

#include <cctype>
#include <cstring>

namespace {
const char kStandardAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool isUsableAlphabet(const char *alphabet)
{
    if (!alphabet || std::strlen(alphabet) != 64)
        return false;
    return std::strpbrk(alphabet, "\r\n=") == nullptr;
}
} // namespace

Base64Codec::Base64Codec(const char *alphabet, bool usePadding, bool skipWhitespace)
    : m_usePadding(usePadding)
    , m_skipWhitespace(skipWhitespace)
{
    std::memcpy(m_alphabet, isUsableAlphabet(alphabet) ? alphabet : kStandardAlphabet, 64);
    // Sets each byte to -1, so a character outside the alphabet reads as a negative value in
    // decode().
    std::memset(m_values, -1, sizeof m_values);
    for (int i = 0; i < 64; ++i)
        m_values[static_cast<uint8_t>(m_alphabet[i])] = static_cast<int8_t>(i);
}

std::string Base64Codec::encode(const uint8_t *data, size_t length) const
{
    std::string text;
    text.reserve((length + 2) / 3 * 4);
    for (size_t i = 0; i < length; i += 3) {
        const size_t left = length - i;
        // Missing bytes count as 0. The single byte 0x4D gives the group 0x4D0000, whose top two
        // 6-bit values, 19 and 16, are T and Q in the standard alphabet.
        const uint32_t group = (uint32_t(data[i]) << 16) | (left > 1 ? uint32_t(data[i + 1]) << 8 : 0)
            | (left > 2 ? uint32_t(data[i + 2]) : 0);
        text.push_back(m_alphabet[(group >> 18) & 63]);
        text.push_back(m_alphabet[(group >> 12) & 63]);
        if (left > 1)
            text.push_back(m_alphabet[(group >> 6) & 63]);
        else if (m_usePadding)
            text.push_back('=');
        if (left > 2)
            text.push_back(m_alphabet[group & 63]);
        else if (m_usePadding)
            text.push_back('=');
    }
    return text;
}

int Base64Codec::decode(const std::string &input, std::vector<uint8_t> &out) const
{
    std::string text;
    text.reserve(input.size() + 2);
    for (char c : input) {
        if (m_skipWhitespace && std::isspace(static_cast<unsigned char>(c)))
            continue;
        text.push_back(c);
    }
    if (!m_usePadding) {
        switch (text.size() % 4) {
        // One leftover character carries only 6 bits, too few for a byte, so no padding can
        // complete it.
        case 1:
            return BadLength;
        case 2:
            text += "==";
            break;
        case 3:
            text += "=";
            break;
        default:
            break;
        }
    }
    if (text.size() % 4 != 0)
        return NotGroupsOfFour;

    // The length errors above leave out untouched; an error from here on leaves it with the groups
    // decoded so far.
    out.clear();
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        int padding = 0;
        uint32_t group = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            if (c == '=') {
                if (k < 2)
                    return PaddingTooEarly;
                ++padding;
                // Zeros keep the group aligned: TQ== becomes 0x4D0000 and yields the one byte
                // 0x4D.
                group <<= 6;
                continue;
            }
            const int value = m_values[static_cast<uint8_t>(c)];
            if (value < 0 || padding > 0)
                return value < 0 ? BadCharacter : PaddingMismatch;
            group = (group << 6) | uint32_t(value);
        }
        // Padding may only end the text, so TQ==TQ== fails at its first group.
        if (padding > 0 && i + 4 != text.size())
            return PaddingMismatch;
        out.push_back(uint8_t(group >> 16));
        if (padding < 2)
            out.push_back(uint8_t(group >> 8));
        if (padding < 1)
            out.push_back(uint8_t(group));
    }
    return static_cast<int>(out.size());
}
