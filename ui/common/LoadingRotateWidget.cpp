#include "LoadingRotateWidget.h"

#include "TurningPixmap.h"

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
    connect(m_repaintTimer, &QTimer::timeout, this, QOverload<>::of(&QWidget::update));
    m_repaintTimer->start(100);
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

void LoadingRotateWidget::paintEvent(QPaintEvent *)
{
    paintTurningPixmap(this, g_angle, m_scaledIcon);
}

void LoadingRotateWidget::resizeEvent(QResizeEvent *event)
{
    const QSize target = event->size() - QSize(1, 1);
    const QPixmap picture(m_iconPath);
    m_scaledIcon = picture.isNull() ? QPixmap()
                                    : picture.scaled(target, Qt::KeepAspectRatio, Qt::FastTransformation);
}
