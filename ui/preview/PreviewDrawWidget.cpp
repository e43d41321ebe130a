/*
 * Lays a drawing canvas with a pencil cursor over the preview and passes pen colour, clearing and
 * the command channel on to that canvas. The overlay keeps its own pointer to the channel only to
 * clear the receiver's drawing too, and works without one.
 */
#include "PreviewDrawWidget.h"

#include "ScribbleArea.h"
#include "desktop_eventhelper.h"
#include "ui_PreviewDrawWidget.h"

#include <QCursor>
#include <QPixmap>

PreviewDrawWidget::PreviewDrawWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::PreviewDrawWidget)
{
    m_ui->setupUi(this);
    // The hot spot is the image's left edge, 17 pixels down, so the pointer position is there and
    // not at the image's centre.
    setCursor(QCursor(QPixmap(QStringLiteral(":/res/pencil2.png")), 0, 17));
}

PreviewDrawWidget::~PreviewDrawWidget()
{
    delete m_ui;
}

void PreviewDrawWidget::setEventHelper(desktop_eventhelper *eventHelper)
{
    m_eventHelper = eventHelper;
    m_ui->widget_draw->setEventHelper(eventHelper);
}

void PreviewDrawWidget::detachEventHelper()
{
    hide();
    m_eventHelper = nullptr;
    m_ui->widget_draw->clearAndDetach();
}

void PreviewDrawWidget::clearDrawing()
{
    m_ui->widget_draw->clearImage();
    if (m_eventHelper)
        m_eventHelper->clearDraw();
}

void PreviewDrawWidget::hideDrawing()
{
    hide();
    m_ui->widget_draw->clearImage();
}

void PreviewDrawWidget::setPenColor(const QColor &color)
{
    m_ui->widget_draw->setPenColor(color);
}

ScribbleArea *PreviewDrawWidget::canvas() const
{
    return m_ui->widget_draw;
}

void PreviewDrawWidget::resizeEvent(QResizeEvent *event)
{
    // Strokes are drawn in the overlay's coordinates: after a resize they no longer lie
    // where the receiver drew them, so the local drawing goes.
    m_ui->widget_draw->clearImage();
    QWidget::resizeEvent(event);
}
