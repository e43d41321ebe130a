#pragma once

#include <cstdint>
#include <memory>

// The receiver's RSA private key (PKCS#1, read from PEM) and the two operations the
// control server needs of it: signing the "Apple-Challenge" and unwrapping the audio key
// of an ANNOUNCE.
struct RaopRsaKey;
struct RaopRsaKeyDeleter {
    void operator()(RaopRsaKey *key) const;
};
using RaopRsaKeyPtr = std::unique_ptr<RaopRsaKey, RaopRsaKeyDeleter>;

// Null when the text is not a PKCS#1 RSA private key in PEM form or its modulus is over 4096 bits.
RaopRsaKeyPtr raopRsaKeyFromPem(const char *pem);

int raopRsaKeyModulusBytes(const RaopRsaKey *key);

// Writes the base64 (unpadded) signature of challenge + local address + hardware address.
// 0 on success; -1 output too small, -2 challenge not base64, -3 data longer than the modulus allows.
int raopRsaKeySign(const RaopRsaKey *key, char *out, int outSize, const char *challengeBase64,
                   const uint8_t *localAddress, int localAddressLength, const uint8_t *hardwareAddress,
                   int hardwareAddressLength);

// RSA-OAEP (SHA-1, MGF1) unwrap of a base64 text. The message length, or -1 no input,
// -2 not base64 or longer than the modulus, -3/-4 mask too long, -5 message does not fit.
int raopRsaKeyDecrypt(const RaopRsaKey *key, uint8_t *out, int outSize, const char *base64);

// The decoded length, -1 for a bad text, -2 when it does not fit.
int raopRsaKeyDecodeBase64(const RaopRsaKey *key, uint8_t *out, int outSize, const char *base64);
