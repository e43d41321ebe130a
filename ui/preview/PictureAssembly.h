#pragma once

#include "ScreenCapCodec.h"

#include <QByteArray>

// Puts a picture together from its numbered fragments. A picture is complete when
// fragments 0 to lastIndex came in order and their payloads add up to exactly the size
// every fragment announced; anything else (a gap, a fragment out of order, a size that
// does not match or that exceeds the bound) drops the picture, and the next fragment 0
// starts afresh. The buffer never grows past the announced size.
class PictureAssembly {
public:
    // Pictures announced larger than this are refused before anything is collected.
    static constexpr qint32 kMaxPictureBytes = 8 * 1024 * 1024;

    // Takes one picture fragment; true with the picture when it completes one.
    bool add(const ScreenCapCodec::ReplyFragment &fragment, QByteArray *picture);

    bool inProgress() const { return m_inProgress; }

private:
    bool begin(const ScreenCapCodec::ReplyFragment &fragment);
    bool append(const ScreenCapCodec::ReplyFragment &fragment);
    void drop(const char *reason);

    bool m_inProgress = false;
    qint32 m_nextIndex = 0;
    qint32 m_lastIndex = 0;
    qint32 m_pictureSize = 0;
    QByteArray m_buffer;
};
