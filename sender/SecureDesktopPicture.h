#pragma once

#include <QSharedMemory>

// The picture another process publishes while the secure desktop hides the real one:
// "plovex_desktop_uac_visible" starts with a 32-bit 1 while it is shown, and
// "plovex_desktop_uac" holds a 32-bit byte count followed by that many bytes of pixels.
class SecureDesktopPicture {
public:
    SecureDesktopPicture();
    ~SecureDesktopPicture();
    SecureDesktopPicture(const SecureDesktopPicture &) = delete;
    SecureDesktopPicture &operator=(const SecureDesktopPicture &) = delete;

    bool isShown();
    // The published pixels, locked until release(), when they are exactly expectedBytes
    // long and lie inside the segment; null otherwise.
    const unsigned char *lockPicture(int expectedBytes);
    void release();

private:
    QSharedMemory m_visibleFlag;
    QSharedMemory m_picture;
    bool m_locked = false;
};
