/*
 * Collects the fragments of a picture in one buffer and hands the buffer over once the last one
 * has come. add() sends fragment 0 to begin(), which fixes the size, the last index and the next
 * expected index, and later ones to append(), which checks them against those values. m_inProgress
 * ties the calls together: a failure clears it, so the rest of that picture is ignored until
 * another fragment 0.
 */
#include "PictureAssembly.h"

#include "QsLog.h"

bool PictureAssembly::add(const ScreenCapCodec::ReplyFragment &fragment, QByteArray *picture)
{
    const bool accepted = fragment.index == 0 ? begin(fragment) : append(fragment);
    // A picture of one fragment has lastIndex 0; begin() sets m_nextIndex to 1, so it completes at
    // once.
    if (!accepted || m_nextIndex <= m_lastIndex)
        return false;
    // The final fragment came: the picture is whole only when the sizes agree.
    const bool whole = m_buffer.size() == m_pictureSize;
    if (whole)
        *picture = m_buffer;
    else
        drop("its bytes do not add up to the announced size");
    m_inProgress = false;
    m_buffer.clear();
    return whole;
}

bool PictureAssembly::begin(const ScreenCapCodec::ReplyFragment &fragment)
{
    if (m_inProgress)
        drop("a new picture began before its final fragment");
    if (fragment.pictureSize <= 0 || fragment.pictureSize > kMaxPictureBytes || fragment.lastIndex < 0
        || fragment.payload.size() > fragment.pictureSize) {
        QLOG_DEBUG() << "ImageLoader: picture refused, size" << fragment.pictureSize << "last index"
                     << fragment.lastIndex << "first payload" << fragment.payload.size();
        m_inProgress = false;
        m_buffer.clear();
        return false;
    }
    m_inProgress = true;
    m_pictureSize = fragment.pictureSize;
    m_lastIndex = fragment.lastIndex;
    m_nextIndex = 1;
    m_buffer = fragment.payload;
    return true;
}

bool PictureAssembly::append(const ScreenCapCodec::ReplyFragment &fragment)
{
    // Fragments of a picture whose start was missed or dropped are passed over.
    if (!m_inProgress)
        return false;
    if (fragment.index != m_nextIndex || fragment.lastIndex != m_lastIndex || fragment.pictureSize != m_pictureSize) {
        drop("a fragment is missing or out of order");
        return false;
    }
    // Subtracting avoids an overflowing sum; the buffer never exceeds m_pictureSize, so the
    // difference is not negative.
    if (fragment.payload.size() > m_pictureSize - m_buffer.size()) {
        drop("its fragments carry more than the announced size");
        return false;
    }
    m_buffer += fragment.payload;
    ++m_nextIndex;
    return true;
}

void PictureAssembly::drop(const char *reason)
{
    QLOG_DEBUG() << "ImageLoader: picture dropped," << reason;
    m_inProgress = false;
    m_buffer.clear();
}
