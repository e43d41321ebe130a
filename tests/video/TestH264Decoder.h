#pragma once

#include <QByteArray>
#include <QImage>

#include <memory>

// Decodes the H.264 payloads a sender produced (Annex B, configuration in band) back into
// pictures, the way a receiver would, so tests compare what arrives with what was shown.
class TestH264Decoder {
public:
    TestH264Decoder();
    ~TestH264Decoder();

    // Feeds one payload; the picture it completed (RGB32), or a null image.
    QImage decode(const QByteArray &payload);
    int decodeErrors() const { return m_errors; }

private:
    struct Handles;
    std::unique_ptr<Handles> m_handles;
    QByteArray m_pendingConfig;
    int m_errors = 0;
};

// Peak signal-to-noise ratio over the red, green and blue bytes of two pictures of one size.
double picturePsnr(const QImage &first, const QImage &second);
