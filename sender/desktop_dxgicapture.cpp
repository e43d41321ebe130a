/*
 * Captures one screen through a duplication engine and returns a pointer to the pixel block it was
 * read into. The screen is chosen once, at construction. A grab first checks the output size,
 * switching blocks if it changed, and then captures. A timeout or denied access keeps the engine;
 * other failures replace it and yield null.
 */
#include "desktop_dxgicapture.h"

#include "QsLog.h"
#include "Settings.h"
#include "VirtualMonitor.h"

using corvane::platform::ScreenDuplicator;

desktop_dxgicapture::desktop_dxgicapture(corvane::platform::NativeWindow)
{
    if (isExtendScreenEnabled() == 0 || isVirtualMonitorPrimaryOrAbsent()) {
        QLOG_DEBUG() << "Capture major screen";
        m_mode = ScreenDuplicator::PrimaryScreen;
    } else {
        QLOG_DEBUG() << "Capture extend screen";
        m_mode = ScreenDuplicator::SecondaryScreen;
    }
    rebuildEngine();
}

void desktop_dxgicapture::rebuildEngine()
{
    m_engine = corvane::platform::createScreenDuplicator();
    if (m_engine) {
        m_engine->setMode(m_mode);
        m_engine->setDrawCursor(m_drawCursor);
    }
    // m_block may still point into the engine just replaced, so it has to be renewed before anyone
    // reads it.
    takeBlock();
}

// The old block goes with the old engine or the old size.
void desktop_dxgicapture::takeBlock()
{
    const QSize size(m_width, m_height);
    if (m_engine) {
        // Assigning a fresh vector gives the memory back, where clear() would keep the capacity.
        m_ownBlock = std::vector<unsigned char>();
        m_block = m_engine->frameBuffer(size);
    } else {
        // Sized to what bufferSize() reports, so the two agree without an engine as well.
        m_ownBlock.assign(size_t(m_width) * size_t(m_height) * 4, 0);
        m_block = m_ownBlock.data();
    }
}

void desktop_dxgicapture::setDrawCursor(bool drawCursor)
{
    m_drawCursor = drawCursor;
    if (m_engine)
        m_engine->setDrawCursor(drawCursor);
}

int desktop_dxgicapture::checkOutputSize()
{
    // Counts as a failure, so grab tries to create an engine again on its next call.
    if (!m_engine)
        return -1;
    QRect rect;
    if (const int result = m_engine->getOutputRect(&rect); result != 0) {
        QLOG_DEBUG() << result << "GetOutputRect...failed ";
        return result;
    }
    if (rect.width() <= 0 || rect.height() <= 0)
        return -1;
    if (rect.width() == m_width && rect.height() == m_height)
        return 0;
    m_width = rect.width();
    m_height = rect.height();
    QLOG_DEBUG() << "Capture " << m_width << " x " << m_height;
    takeBlock();
    return 0;
}

unsigned char *desktop_dxgicapture::grab()
{
    QRect output;
    // A zero from checkOutputSize also proves that m_engine is set, which the calls after it
    // depend on.
    if (checkOutputSize() == 0 && m_engine->getOutputRect(&output) == 0) {
        // The target is the buffer as sized above, even if the screen changed meanwhile.
        const int result = m_engine->captureFrame(m_block, QRect(output.topLeft(), QSize(m_width, m_height)));
        if (result == 0) {
            // The first successful capture is withheld from the caller. The flag is not raised
            // again, so the first picture after a later rebuild is handed out.
            if (m_firstFrame) {
                m_firstFrame = false;
                return nullptr;
            }
            return m_block;
        }
        // The block is returned as it stands, without a new picture in it.
        if (result == ScreenDuplicator::kWaitTimeout || result == ScreenDuplicator::kAccessDenied)
            return m_block;
    }
    rebuildEngine();
    return nullptr;
}
