#include "RaopRsaKey.h"

#include "Base64Codec.h"
#include "RaopDigest.h"

#include <openssl/bn.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct BigNumFree {
    void operator()(BIGNUM *n) const { BN_clear_free(n); }
};
struct BnCtxFree {
    void operator()(BN_CTX *c) const { BN_CTX_free(c); }
};
using BigNum = std::unique_ptr<BIGNUM, BigNumFree>;
using BnCtx = std::unique_ptr<BN_CTX, BnCtxFree>;

const char kBeginMarker[] = "-----BEGIN RSA PRIVATE KEY-----";
const char kEndMarker[] = "-----END RSA PRIVATE KEY-----";
constexpr size_t kBase64Offset = 32; // the begin marker line and its line break
constexpr int kMaxModulusBytes = 512;
constexpr int kSha1Bytes = 20;

BigNum fromBytes(const uint8_t *data, size_t length)
{
    return BigNum(BN_bin2bn(data, static_cast<int>(length), nullptr));
}

// Reads the DER INTEGER at pos; false when the bytes do not hold one.
bool readInteger(const std::vector<uint8_t> &der, size_t &pos, const uint8_t *&value, size_t &length)
{
    if (pos + 2 > der.size() || der[pos] != 0x02)
        return false;
    size_t len = der[pos + 1];
    pos += 2;
    if (len == 0x81 || len == 0x82) {
        const size_t lengthBytes = len & 0x7f;
        if (pos + lengthBytes > der.size())
            return false;
        len = lengthBytes == 1 ? der[pos] : (size_t(der[pos]) << 8) | der[pos + 1];
        pos += lengthBytes;
    } else if (len > 0x80) {
        return false;
    }
    if (pos + len > der.size())
        return false;
    value = der.data() + pos;
    length = len;
    pos += len;
    return true;
}
} // namespace

struct RaopRsaKey {
    int modulusBytes = 0;
    BigNum n, e, d, p, q, dP, dQ, qInv;
    Base64Codec base64 { nullptr, false, false };

    // c^d mod n, with the Chinese remainder theorem when the key has its parts.
    BigNum privateOperation(const BIGNUM *c) const;
};

void RaopRsaKeyDeleter::operator()(RaopRsaKey *key) const
{
    delete key;
}

BigNum RaopRsaKey::privateOperation(const BIGNUM *c) const
{
    BnCtx ctx(BN_CTX_new());
    BigNum result(BN_new());
    if (!ctx || !result)
        return nullptr;
    if (!p) {
        BigNum reduced(BN_new());
        if (!reduced || !BN_nnmod(reduced.get(), c, n.get(), ctx.get())
            || !BN_mod_exp_mont_consttime(result.get(), reduced.get(), d.get(), n.get(), ctx.get(), nullptr))
            return nullptr;
        return result;
    }
    BigNum m1(BN_new()), m2(BN_new()), h(BN_new()), cp(BN_new()), cq(BN_new());
    if (!m1 || !m2 || !h || !cp || !cq)
        return nullptr;
    const bool ok = BN_nnmod(cp.get(), c, p.get(), ctx.get()) && BN_nnmod(cq.get(), c, q.get(), ctx.get())
        && BN_mod_exp_mont_consttime(m1.get(), cp.get(), dP.get(), p.get(), ctx.get(), nullptr)
        && BN_mod_exp_mont_consttime(m2.get(), cq.get(), dQ.get(), q.get(), ctx.get(), nullptr)
        && BN_mod_sub(h.get(), m1.get(), m2.get(), p.get(), ctx.get())
        && BN_mod_mul(h.get(), h.get(), qInv.get(), p.get(), ctx.get())
        && BN_mul(result.get(), h.get(), q.get(), ctx.get()) && BN_add(result.get(), result.get(), m2.get());
    return ok ? std::move(result) : nullptr;
}

RaopRsaKeyPtr raopRsaKeyFromPem(const char *pem)
{
    if (!pem || std::strncmp(pem, kBeginMarker, sizeof kBeginMarker - 1) != 0)
        return nullptr;
    const char *end = std::strstr(pem, kEndMarker);
    if (!end || size_t(end - pem) < kBase64Offset)
        return nullptr;
    std::vector<uint8_t> der;
    const Base64Codec pemCodec(nullptr, true, true);
    if (pemCodec.decode(std::string(pem + kBase64Offset, end), der) < 4)
        return nullptr;
    if (der[0] != 0x30 || der[1] != 0x82 || ((size_t(der[2]) << 8) | der[3]) != der.size() - 4)
        return nullptr;

    size_t pos = 4;
    const uint8_t *value = nullptr;
    size_t length = 0;
    if (!readInteger(der, pos, value, length) || length == 0 || (length > 1 && value[0] != 0))
        return nullptr;

    RaopRsaKeyPtr key(new RaopRsaKey);
    BigNum *parts[] = { &key->n, &key->e, &key->d, &key->p, &key->q, &key->dP, &key->dQ, &key->qInv };
    int found = 0;
    for (BigNum *part : parts) {
        if (!readInteger(der, pos, value, length))
            break;
        *part = fromBytes(value, length);
        ++found;
        if (part == &key->n) {
            while (length > 0 && *value == 0) {
                ++value;
                --length;
            }
            key->modulusBytes = static_cast<int>(length);
        }
    }
    if (found < 3 || key->modulusBytes == 0 || key->modulusBytes > kMaxModulusBytes)
        return nullptr;
    if (found < 8) {
        key->p.reset();
        key->q.reset();
        key->dP.reset();
        key->dQ.reset();
        key->qInv.reset();
    }
    return key;
}

int raopRsaKeyModulusBytes(const RaopRsaKey *key)
{
    return key ? key->modulusBytes : 0;
}

int raopRsaKeySign(const RaopRsaKey *key, char *out, int outSize, const char *challengeBase64,
                   const uint8_t *localAddress, int localAddressLength, const uint8_t *hardwareAddress,
                   int hardwareAddressLength)
{
    std::vector<uint8_t> data;
    if (!challengeBase64 || key->base64.decode(challengeBase64, data) < 0)
        return -2;
    data.insert(data.end(), localAddress, localAddress + localAddressLength);
    data.insert(data.end(), hardwareAddress, hardwareAddress + hardwareAddressLength);
    if (data.size() < 32)
        data.resize(32, 0);
    const size_t modulusBytes = size_t(key->modulusBytes);
    if (data.size() > modulusBytes - 11)
        return -3;

    std::vector<uint8_t> block(modulusBytes, 0xff);
    block[0] = 0x00;
    block[1] = 0x01;
    block[modulusBytes - data.size() - 1] = 0x00;
    std::memcpy(block.data() + modulusBytes - data.size(), data.data(), data.size());

    BigNum signature = key->privateOperation(fromBytes(block.data(), block.size()).get());
    if (!signature || BN_bn2binpad(signature.get(), block.data(), int(modulusBytes)) < 0)
        return -3;
    const std::string text = key->base64.encode(block.data(), block.size());
    if (outSize < 0 || text.size() + 1 > size_t(outSize))
        return -1;
    std::memcpy(out, text.c_str(), text.size() + 1);
    return 0;
}

namespace {
// MGF1 with SHA-1: SHA-1(seed || counter) blocks until maskLength bytes.
int mgf1(uint8_t *mask, size_t maskLength, size_t bufferSize, const uint8_t *seed, size_t seedLength)
{
    if (maskLength > bufferSize)
        return -1;
    std::vector<uint8_t> input(seed, seed + seedLength);
    input.resize(seedLength + 4);
    for (uint32_t counter = 0, done = 0; done < maskLength; ++counter) {
        input[seedLength] = uint8_t(counter >> 24);
        input[seedLength + 1] = uint8_t(counter >> 16);
        input[seedLength + 2] = uint8_t(counter >> 8);
        input[seedLength + 3] = uint8_t(counter);
        const std::vector<uint8_t> hash = raopSha1(input.data(), input.size());
        const size_t take = std::min(hash.size(), maskLength - done);
        std::memcpy(mask + done, hash.data(), take);
        done += uint32_t(take);
    }
    return 0;
}
} // namespace

int raopRsaKeyDecrypt(const RaopRsaKey *key, uint8_t *out, int outSize, const char *base64)
{
    if (!base64)
        return -1;
    const size_t modulusBytes = size_t(key->modulusBytes);
    std::vector<uint8_t> input;
    // An empty text wraps no key at all.
    if (key->base64.decode(base64, input) < 0 || input.empty() || input.size() > modulusBytes)
        return -2;
    if (modulusBytes < 2 * kSha1Bytes + 2)
        return -3;
    std::vector<uint8_t> block(modulusBytes, 0);
    std::copy(input.begin(), input.end(), block.end() - std::ptrdiff_t(input.size()));

    BigNum plain = key->privateOperation(fromBytes(block.data(), block.size()).get());
    if (!plain || BN_bn2binpad(plain.get(), block.data(), int(modulusBytes)) < 0)
        return -2;

    uint8_t *maskedSeed = block.data() + 1;
    uint8_t *maskedData = block.data() + 1 + kSha1Bytes;
    const size_t dataLength = modulusBytes - 1 - kSha1Bytes;
    std::vector<uint8_t> mask(modulusBytes);
    if (mgf1(mask.data(), kSha1Bytes, mask.size(), maskedData, dataLength) < 0)
        return -3;
    for (int i = 0; i < kSha1Bytes; ++i)
        maskedSeed[i] ^= mask[size_t(i)];
    if (mgf1(mask.data(), dataLength, mask.size(), maskedSeed, kSha1Bytes) < 0)
        return -4;
    for (size_t i = 0; i < dataLength; ++i)
        maskedData[i] ^= mask[i];

    size_t pos = kSha1Bytes; // past the label hash
    while (pos < dataLength && maskedData[pos] == 0)
        ++pos;
    ++pos; // the separator
    const size_t messageLength = pos < dataLength ? dataLength - pos : 0;
    if (outSize < 0 || messageLength > size_t(outSize))
        return -5;
    std::memcpy(out, maskedData + pos, messageLength);
    return int(messageLength);
}

int raopRsaKeyDecodeBase64(const RaopRsaKey *key, uint8_t *out, int outSize, const char *base64)
{
    std::vector<uint8_t> data;
    if (!base64 || key->base64.decode(base64, data) < 0)
        return -1;
    if (outSize < 0 || data.size() > size_t(outSize))
        return -2;
    std::copy(data.begin(), data.end(), out); // also for no bytes, which memcpy may not be given
    return int(data.size());
}
