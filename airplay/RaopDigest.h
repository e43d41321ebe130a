#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The hash pieces of the control server: MD5 (RFC 1321) for the digest nonce and digest
// authentication, SHA-1 (FIPS 180-1) for the OAEP mask generation.
std::string raopMd5Hex(const void *data, size_t length);
std::string raopMd5Hex(const std::string &text);
std::vector<uint8_t> raopSha1(const uint8_t *data, size_t length);
// 16 digest bytes as 32 lowercase hexadecimal digits.
std::string raopDigestToHex(const uint8_t *digest, size_t length);
