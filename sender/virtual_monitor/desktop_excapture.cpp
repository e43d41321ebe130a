#include "desktop_excapture.h"

#include "MonitorDriverApi.h"
#include "QsLog.h"
#include "VirtualMonitor.h"

#include <cstring>

desktop_excapture::desktop_excapture(MonitorDevice *device)
    : m_device(device)
{
    int x = 0;
    int y = 0;
    findVirtualMonitorRect(&m_width, &m_height, &x, &y);
    if (m_width <= 0 || m_height <= 0)
        m_width = m_height = 0;
    m_buffer.assign(size_t(m_width) * m_height * 4, 0);
    QLOG_DEBUG() << QString::asprintf("desktop_excapture screen-real: x = %d y = %d w=%d h=%d ", x, y, m_width,
        m_height);
}

desktop_excapture::~desktop_excapture()
{
    if (m_device)
        CancelWaitMonitorImage(m_device);
}

unsigned char *desktop_excapture::grab()
{
    if (!m_device)
        return m_buffer.data();
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    findVirtualMonitorRect(&width, &height, &x, &y);
    if (width != m_width || height != m_height || width <= 0 || height <= 0) {
        QLOG_DEBUG() << "ex capture resolution changed";
        return m_buffer.data();
    }
    MonitorImageInfo info {};
    const int result = WaitforMonitorImage(m_device, &info);
    if (result != 0) {
        QLOG_DEBUG().nospace() << "ex capture err: " << result << " " << info.width << "x" << info.height;
        return nullptr;
    }
    if (info.width != m_width || info.height != m_height) {
        QLOG_DEBUG() << "ex capture resolution changed";
        return nullptr;
    }
    const size_t rowBytes = size_t(m_width) * 4;
    if (info.pitch / 4 == m_width) {
        std::memcpy(m_buffer.data(), info.pixels, rowBytes * m_height);
    } else {
        const size_t step = size_t(info.pitch) & ~size_t(3);
        for (int row = 0; row < m_height; ++row)
            std::memcpy(m_buffer.data() + row * rowBytes, info.pixels + row * step, rowBytes);
    }
    return m_buffer.data();
}
