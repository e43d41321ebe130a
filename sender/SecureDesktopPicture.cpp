/*
 * Reads a flag and a picture from two shared memory segments written by another process. The flag
 * is attached, read and detached within one call, while the picture stays attached and locked
 * after a successful lockPicture() so that its pixels can be read in place. The caller ends that
 * access with release().
 */
#include "SecureDesktopPicture.h"

#include <cstring>

namespace {

bool readLeadingInt(const QSharedMemory &memory, qint32 *value)
{
    if (memory.size() < int(sizeof(qint32)))
        return false;
    std::memcpy(value, memory.constData(), sizeof(qint32));
    return true;
}

} // namespace

SecureDesktopPicture::SecureDesktopPicture()
{
    m_visibleFlag.setKey(QStringLiteral("plovex_desktop_uac_visible"));
    m_picture.setKey(QStringLiteral("plovex_desktop_uac"));
}

SecureDesktopPicture::~SecureDesktopPicture()
{
    release();
}

bool SecureDesktopPicture::isShown()
{
    if (!m_visibleFlag.attach(QSharedMemory::ReadWrite))
        return false;
    qint32 flag = 0;
    // If the lock fails, flag keeps its 0 and the picture counts as not shown.
    if (m_visibleFlag.lock()) {
        readLeadingInt(m_visibleFlag, &flag);
        m_visibleFlag.unlock();
    }
    m_visibleFlag.detach();
    return flag == 1;
}

const unsigned char *SecureDesktopPicture::lockPicture(int expectedBytes)
{
    release();
    if (!m_picture.attach(QSharedMemory::ReadWrite))
        return nullptr;
    if (!m_picture.lock()) {
        m_picture.detach();
        return nullptr;
    }
    // Set before the checks, so that release() both unlocks and detaches when they fail. With
    // expectedBytes 400 the segment must hold at least 404 bytes.
    m_locked = true;
    qint32 bytes = 0;
    // The writer is another program: its count must match the picture and fit the segment.
    if (!readLeadingInt(m_picture, &bytes) || bytes != expectedBytes
        || qint64(bytes) > qint64(m_picture.size()) - qint64(sizeof(qint32))) {
        release();
        return nullptr;
    }
    return static_cast<const unsigned char *>(m_picture.constData()) + sizeof(qint32);
}

void SecureDesktopPicture::release()
{
    if (m_locked)
        m_picture.unlock();
    m_locked = false;
    if (m_picture.isAttached())
        m_picture.detach();
}
