#include "LoadingRotateWidget.h"

#include "TurningPixmap.h"

#include <QBackingStore>
#include <QPainter>
#include <QPaintEngine>
#include <QResizeEvent>
#include <QTimer>

namespace {

// One angle for all spinners: they all turn in step.
int g_angle = 0;

const char *iconForType(int type)
{
    switch (type) {
    case 1:
    case 7:
        return "icon_btn_device_title_loading.png";
    case 2:
    case 3:
        return "icon_btn_device_loading.png";
    case 4:
        return "icon_mirror_wait_loading.png";
    case 5:
        return "icon_btn_connecting.png";
    case 6:
        return "icon_tool_btn_screenshot_loading.png";
    default:
        return nullptr;
    }
}

} // namespace

LoadingRotateWidget::LoadingRotateWidget(QWidget *parent)
    : QWidget(parent)
    , m_repaintTimer(new QTimer(this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    m_repaintTimer->setInterval(100);
    connect(m_repaintTimer, &QTimer::timeout, this, &LoadingRotateWidget::turn);
}

void LoadingRotateWidget::setLoadingType(int type)
{
    m_type = type;
    if (const char *file = iconForType(type))
        m_iconPath = QStringLiteral(":/res/res/vedizezuv/") + QLatin1String(file);
}

int LoadingRotateWidget::sharedAngle()
{
    return g_angle;
}

void LoadingRotateWidget::resetSharedAngle()
{
    g_angle = 0;
}

// A hidden spinner draws nothing, so it only turns while it is shown.
void LoadingRotateWidget::showEvent(QShowEvent *)
{
    forgetBackground();
    m_repaintTimer->start();
}

void LoadingRotateWidget::hideEvent(QHideEvent *)
{
    m_repaintTimer->stop();
    forgetBackground();
}

// A turn repaints the spinner alone. The window's widgets beneath it, their styles and the
// panel's shadow would otherwise be painted again at every turn: once they have painted the
// spinner's place, what they left there is kept, and the spinner, now opaque, draws it under
// its picture. A spinner that moves in its window or changes size lets them paint it again.
void LoadingRotateWidget::turn()
{
    if (!m_background.isNull()) {
        if (mapTo(window(), QPoint()) != m_backgroundAt)
            forgetBackground();
        else
            setAttribute(Qt::WA_OpaquePaintEvent, true);
    }
    update();
}

// Called in a paint of the whole spinner into the window's buffer, before the spinner draws:
// the widgets beneath it have just painted its place there.
void LoadingRotateWidget::keepBackground(const QPainter &painter, const QRegion &painted)
{
    QBackingStore *store = window()->backingStore();
    const QPaintDevice *device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    if (!store || !device || device != store->paintDevice() || device->devType() != QInternal::Image
        || !painted.contains(rect()))
        return;
    const auto *buffer = static_cast<const QImage *>(device);
    const QRect place = painter.deviceTransform().mapRect(QRectF(rect())).toAlignedRect();
    if (!buffer->rect().contains(place))
        return;
    m_background = buffer->copy(place);
    m_background.setDevicePixelRatio(buffer->devicePixelRatioF());
    m_backgroundAt = mapTo(window(), QPoint());
}

void LoadingRotateWidget::forgetBackground()
{
    m_background = QImage();
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void LoadingRotateWidget::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        if (testAttribute(Qt::WA_OpaquePaintEvent)) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(0, 0, m_background);
        } else if (m_background.isNull()) {
            keepBackground(painter, event->region());
        }
    }
    paintTurningPixmap(this, g_angle, m_scaledIcon);
}

void LoadingRotateWidget::resizeEvent(QResizeEvent *event)
{
    forgetBackground();
    const QSize target = event->size() - QSize(1, 1);
    const QPixmap picture(m_iconPath);
    m_scaledIcon = picture.isNull() ? QPixmap()
                                    : picture.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation);
}
