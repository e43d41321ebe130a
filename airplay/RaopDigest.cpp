#include "RaopDigest.h"

#include <openssl/evp.h>

namespace {
std::vector<uint8_t> digest(const EVP_MD *md, const void *data, size_t length)
{
    std::vector<uint8_t> out(EVP_MAX_MD_SIZE);
    unsigned int written = 0;
    if (EVP_Digest(data, length, out.data(), &written, md, nullptr) != 1)
        written = 0;
    out.resize(written);
    return out;
}
} // namespace

std::string raopDigestToHex(const uint8_t *bytes, size_t length)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 15]);
    }
    return text;
}

std::string raopMd5Hex(const void *data, size_t length)
{
    const std::vector<uint8_t> md5 = digest(EVP_md5(), data, length);
    return raopDigestToHex(md5.data(), md5.size());
}

std::string raopMd5Hex(const std::string &text)
{
    return raopMd5Hex(text.data(), text.size());
}

std::vector<uint8_t> raopSha1(const uint8_t *data, size_t length)
{
    return digest(EVP_sha1(), data, length);
}
