#include "Base64Codec.h"
#include "RaopDigest.h"
#include "RaopRsaKey.h"
#include "RaopSdp.h"
#include "ReceiverKey.h"
#include "Settings.h"
#include "TestEnv.h"

#include <QtTest>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <memory>

namespace {
struct PkeyFree {
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct PkeyCtxFree {
    void operator()(EVP_PKEY_CTX *c) const { EVP_PKEY_CTX_free(c); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyCtx = std::unique_ptr<EVP_PKEY_CTX, PkeyCtxFree>;

Pkey openSslKey(const QByteArray &pem)
{
    std::unique_ptr<BIO, int (*)(BIO *)> bio(BIO_new_mem_buf(pem.constData(), pem.size()), BIO_free);
    return Pkey(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
}

QByteArray fromBase64NoPadding(const char *text)
{
    return QByteArray::fromBase64(QByteArray(text));
}

// What the public key recovers from a PKCS#1 v1.5 type-1 signature.
QByteArray recoverSigned(EVP_PKEY *key, const QByteArray &signature)
{
    PkeyCtx ctx(EVP_PKEY_CTX_new(key, nullptr));
    if (EVP_PKEY_verify_recover_init(ctx.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_PADDING) != 1)
        return {};
    QByteArray out(EVP_PKEY_get_size(key), 0);
    size_t outLength = size_t(out.size());
    if (EVP_PKEY_verify_recover(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &outLength,
                                reinterpret_cast<const unsigned char *>(signature.constData()), size_t(signature.size()))
        != 1)
        return {};
    out.resize(int(outLength));
    return out;
}

QByteArray oaepEncrypt(EVP_PKEY *key, const QByteArray &message)
{
    PkeyCtx ctx(EVP_PKEY_CTX_new(key, nullptr));
    EVP_PKEY_encrypt_init(ctx.get());
    EVP_PKEY_CTX_set_rsa_padding(ctx.get(), RSA_PKCS1_OAEP_PADDING);
    QByteArray out(EVP_PKEY_get_size(key), 0);
    size_t outLength = size_t(out.size());
    EVP_PKEY_encrypt(ctx.get(), reinterpret_cast<unsigned char *>(out.data()), &outLength,
                     reinterpret_cast<const unsigned char *>(message.constData()), size_t(message.size()));
    out.resize(int(outLength));
    return out;
}

// A key whose DER is well formed but whose modulus has 513 bytes.
QByteArray pemWithModulusBytes(int modulusBytes)
{
    QByteArray body;
    body += QByteArray::fromHex("020100");
    body += QByteArray::fromHex("028202") + char(modulusBytes & 0xff) + QByteArray(1, char(0x80))
        + QByteArray(modulusBytes - 1, char(0x11));
    body += QByteArray::fromHex("020301000102020101");
    QByteArray der = QByteArray::fromHex("3082") + char(body.size() >> 8) + char(body.size() & 0xff) + body;
    return "-----BEGIN RSA PRIVATE KEY-----\n" + der.toBase64() + "\n-----END RSA PRIVATE KEY-----\n";
}
} // namespace

class TestAirplayCrypto : public QObject {
    Q_OBJECT
private slots:
    void base64_data();
    void base64();
    void md5Hex();
    void defaultKeyComesFromTheSetting();
    void keyRefused_data();
    void keyRefused();
    void signsChallenge_data();
    void signsChallenge();
    void signRefusesBadInput();
    void unwrapsOaepKey();
    void unwrapRefusesBadInput();
    void sdp_data();
    void sdp();
};

void TestAirplayCrypto::base64_data()
{
    QTest::addColumn<bool>("padding");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("padded") << true << QByteArray("Zm9vYg==") << 4 << QByteArray("foob");
    QTest::newRow("three unpadded like one =") << false << QByteArray("Zm9vYmE") << 5 << QByteArray("fooba");
    QTest::newRow("two unpadded like ==") << false << QByteArray("Zm9vYg") << 4 << QByteArray("foob");
    QTest::newRow("remainder 1") << false << QByteArray("Zm9vY") << int(Base64Codec::BadLength) << QByteArray();
    QTest::newRow("padded not groups of 4") << true << QByteArray("Zm9vY") << int(Base64Codec::NotGroupsOfFour)
                                            << QByteArray();
    QTest::newRow("bad character") << true << QByteArray("Zm9v!g==") << int(Base64Codec::BadCharacter) << QByteArray();
    QTest::newRow("= in first two places") << true << QByteArray("Z===") << int(Base64Codec::PaddingTooEarly)
                                           << QByteArray();
    QTest::newRow("= then a letter") << true << QByteArray("Zm=v") << int(Base64Codec::PaddingMismatch) << QByteArray();
    QTest::newRow("= before the last group") << true << QByteArray("Zg==Zm9v") << int(Base64Codec::PaddingMismatch)
                                             << QByteArray();
}

void TestAirplayCrypto::base64()
{
    QFETCH(bool, padding);
    QFETCH(QByteArray, text);
    QFETCH(int, result);
    QFETCH(QByteArray, bytes);
    const Base64Codec codec(nullptr, padding, false);
    std::vector<uint8_t> out;
    QCOMPARE(codec.decode(text.toStdString(), out), result);
    if (result < 0)
        return;
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out.data()), int(out.size())), bytes);
    const std::string encoded = codec.encode(out.data(), out.size());
    QCOMPARE(QByteArray::fromStdString(encoded), padding ? text : bytes.toBase64(QByteArray::OmitTrailingEquals));
}

void TestAirplayCrypto::md5Hex()
{
    QCOMPARE(QString::fromStdString(raopMd5Hex(std::string())), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    QCOMPARE(QString::fromStdString(raopMd5Hex(std::string("abc"))),
             QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
}

void TestAirplayCrypto::defaultKeyComesFromTheSetting()
{
    QVERIFY(raopRsaKeyFromPem(readReceiverKeyPem().toLatin1().constData()));
    QCOMPARE(raopRsaKeyModulusBytes(raopRsaKeyFromPem(readReceiverKeyPem().toLatin1().constData()).get()), 256);
    saveSetting(QStringLiteral("/airplay/receiver_key"), QStringLiteral("not a key"));
    QCOMPARE(readReceiverKeyPem(), QStringLiteral("not a key"));
    QVERIFY(!raopRsaKeyFromPem(readReceiverKeyPem().toLatin1().constData()));
}

void TestAirplayCrypto::keyRefused_data()
{
    const QByteArray pem = defaultReceiverKeyPem().toLatin1();
    QTest::addColumn<QByteArray>("pem");
    QTest::newRow("no begin marker") << pem.mid(pem.indexOf('\n') + 1);
    QTest::newRow("no end marker") << pem.left(pem.indexOf("-----END"));
    QByteArray der = QByteArray::fromBase64(pem.mid(32, pem.indexOf("-----END") - 32));
    der[3] = char(der[3] + 1);
    QTest::newRow("DER length mismatch") << "-----BEGIN RSA PRIVATE KEY-----\n" + der.toBase64()
            + "\n-----END RSA PRIVATE KEY-----\n";
    QTest::newRow("modulus over 4096 bits") << pemWithModulusBytes(513);
    QTest::newRow("empty") << QByteArray();
}

void TestAirplayCrypto::keyRefused()
{
    QFETCH(QByteArray, pem);
    QVERIFY(!raopRsaKeyFromPem(pem.constData()));
}

void TestAirplayCrypto::signsChallenge_data()
{
    QTest::addColumn<QByteArray>("challenge");
    QTest::addColumn<QByteArray>("address");
    QTest::addColumn<QByteArray>("signedData");
    const QByteArray hw = QByteArray::fromHex("0a1b2c3d4e5f");
    const QByteArray challenge = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray ipv4 = QByteArray::fromHex("7f000001");
    QTest::newRow("16 bytes + IPv4 + hw padded to 32")
        << challenge << ipv4 << challenge + ipv4 + hw + QByteArray(6, '\0');
    const QByteArray ipv6 = QByteArray::fromHex("fe800000000000000000000000000001");
    QTest::newRow("IPv6 over 32 bytes unpadded") << challenge << ipv6 << challenge + ipv6 + hw;
}

void TestAirplayCrypto::signsChallenge()
{
    QFETCH(QByteArray, challenge);
    QFETCH(QByteArray, address);
    QFETCH(QByteArray, signedData);
    const QByteArray pem = defaultReceiverKeyPem().toLatin1();
    RaopRsaKeyPtr key = raopRsaKeyFromPem(pem.constData());
    const QByteArray hw = QByteArray::fromHex("0a1b2c3d4e5f");
    char out[512];
    const QByteArray challengeText = challenge.toBase64(QByteArray::OmitTrailingEquals);
    QCOMPARE(raopRsaKeySign(key.get(), out, sizeof out, challengeText.constData(),
                            reinterpret_cast<const uint8_t *>(address.constData()), address.size(),
                            reinterpret_cast<const uint8_t *>(hw.constData()), hw.size()),
             0);
    QVERIFY(!QByteArray(out).contains('='));
    const QByteArray signature = fromBase64NoPadding(out);
    QCOMPARE(signature.size(), 256);
    Pkey openssl = openSslKey(pem);
    QCOMPARE(recoverSigned(openssl.get(), signature), signedData);
}

void TestAirplayCrypto::signRefusesBadInput()
{
    RaopRsaKeyPtr key = raopRsaKeyFromPem(defaultReceiverKeyPem().toLatin1().constData());
    const uint8_t ip[4] = { 127, 0, 0, 1 };
    char out[512];
    QCOMPARE(raopRsaKeySign(key.get(), out, 100, "AAECAwQFBgcICQoLDA0ODw", ip, 4, ip, 4), -1);
    QCOMPARE(raopRsaKeySign(key.get(), out, sizeof out, "not*base64", ip, 4, ip, 4), -2);
    const QByteArray tooLong = QByteArray(246, 'x').toBase64(QByteArray::OmitTrailingEquals);
    QCOMPARE(raopRsaKeySign(key.get(), out, sizeof out, tooLong.constData(), ip, 4, ip, 4), -3);
}

void TestAirplayCrypto::unwrapsOaepKey()
{
    const QByteArray pem = defaultReceiverKeyPem().toLatin1();
    RaopRsaKeyPtr key = raopRsaKeyFromPem(pem.constData());
    Pkey openssl = openSslKey(pem);
    const QByteArray aesKey = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");
    const QByteArray wrapped = oaepEncrypt(openssl.get(), aesKey).toBase64(QByteArray::OmitTrailingEquals);
    uint8_t out[16];
    QCOMPARE(raopRsaKeyDecrypt(key.get(), out, sizeof out, wrapped.constData()), 16);
    QCOMPARE(QByteArray(reinterpret_cast<const char *>(out), 16), aesKey);
    uint8_t small[8];
    QCOMPARE(raopRsaKeyDecrypt(key.get(), small, sizeof small, wrapped.constData()), -5);
}

void TestAirplayCrypto::unwrapRefusesBadInput()
{
    RaopRsaKeyPtr key = raopRsaKeyFromPem(defaultReceiverKeyPem().toLatin1().constData());
    uint8_t out[16];
    QCOMPARE(raopRsaKeyDecrypt(key.get(), out, sizeof out, nullptr), -1);
    QCOMPARE(raopRsaKeyDecrypt(key.get(), out, sizeof out, "**"), -2);
    const QByteArray tooLong = QByteArray(257, 'x').toBase64(QByteArray::OmitTrailingEquals);
    QCOMPARE(raopRsaKeyDecrypt(key.get(), out, sizeof out, tooLong.constData()), -2);
    QCOMPARE(raopRsaKeyDecrypt(key.get(), out, sizeof out, ""), -2);
    QCOMPARE(raopRsaKeyDecodeBase64(key.get(), out, sizeof out, ""), 0);
    QCOMPARE(raopRsaKeyDecodeBase64(key.get(), out, sizeof out, "AAECAwQFBgcICQoLDA0ODw"), 16);
    QCOMPARE(raopRsaKeyDecodeBase64(key.get(), out, 15, "AAECAwQFBgcICQoLDA0ODw"), -2);
    QCOMPARE(raopRsaKeyDecodeBase64(key.get(), out, sizeof out, "A"), -1);
}

void TestAirplayCrypto::sdp_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("fmtp");
    QTest::addColumn<QString>("aesiv");
    QTest::addColumn<QString>("connection");
    QTest::newRow("full, CRLF") << QByteArray("v=0\r\nc=IN IP4 127.0.0.2\r\na=fmtp:96 AAC-eld\r\na=aesiv:AAEC\r\n")
                                << QStringLiteral("96 AAC-eld") << QStringLiteral("AAEC")
                                << QStringLiteral("IN IP4 127.0.0.2");
    QTest::newRow("first fmtp wins") << QByteArray("a=fmtp:1\na=fmtp:2\n") << QStringLiteral("1") << QString() << QString();
    QTest::newRow("last line without LF is lost") << QByteArray("c=x\na=aesiv:AAEC") << QString() << QString() << QStringLiteral("x");
    QTest::newRow("attribute without colon, junk lines") << QByteArray("a=aesiv\nzz\n=\na=other:1\n") << QString()
                                                         << QString() << QString();
}

void TestAirplayCrypto::sdp()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, fmtp);
    QFETCH(QString, aesiv);
    QFETCH(QString, connection);
    const RaopSdp sdp = RaopSdp::parse(body.constData(), size_t(body.size()));
    auto text = [](const std::optional<std::string> &v) { return v ? QString::fromStdString(*v) : QString(); };
    QCOMPARE(text(sdp.fmtp()), fmtp);
    QCOMPARE(text(sdp.aesiv()), aesiv);
    QCOMPARE(text(sdp.connection()), connection);
}

int main(int argc, char **argv)
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestAirplayCrypto test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_airplay_crypto.moc"
