/*
 * Drives a receiver row through three looks: a press highlights it, the release shows the spinner
 * and reports the choice, and stopLoading brings the normal look back. The subclass has to call
 * setUpRow after building its form; until then m_parts holds null pointers, and neither the event
 * filter nor the resize connection is in place. m_loading is true from the release until
 * stopLoading or the next press.
 */
#include "DeviceItemWidget.h"

#include "LoadingRotateWidget.h"
#include "PixelFont.h"
#include "Scale.h"

#include <QDesktopWidget>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QStackedWidget>

DeviceItemWidget::DeviceItemWidget(QWidget *parent, const receiver_device &device)
    : QWidget(parent)
    , m_device(device)
    , m_ipText(device.ip)
    , m_nameText(device.name)
{
}

void DeviceItemWidget::setUpRow(const Parts &parts, int spinnerType)
{
    m_parts = parts;
    m_spinnerType = spinnerType;
    setFixedSize(Scale::size(455), Scale::size(53));
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &DeviceItemWidget::rezieWindow);
    setPixelFont(m_parts.name, Scale::size(14));
    setPixelFont(m_parts.ip, Scale::size(14));
    m_parts.name->setText(m_nameText);
    m_parts.ip->setText(m_ipText);
    m_parts.main->installEventFilter(this);
    m_parts.spinner->setLoadingType(m_spinnerType);
    m_parts.spinner->setFixedSize(Scale::size(40), Scale::size(40));
    applyLook(Look::Normal);
}

void DeviceItemWidget::stopLoading()
{
    // A new press has already cleared m_loading, so an older attempt that ends now leaves the
    // pressed look alone.
    if (!m_loading)
        return;
    applyLook(Look::Normal);
    m_loading = false;
}

void DeviceItemWidget::rezieWindow(int)
{
    applySizes();
}

void DeviceItemWidget::applySizes()
{
    m_parts.spinner->setLoadingType(m_spinnerType);
    m_parts.spinner->setFixedSize(Scale::size(40), Scale::size(40));
    setFixedSize(Scale::size(455), Scale::size(53));
    setPixelFont(m_parts.name, Scale::size(14));
    setPixelFont(m_parts.ip, Scale::size(14));
}

bool DeviceItemWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_parts.main) {
        if (event->type() == QEvent::MouseButtonPress) {
            applyLook(Look::Pressed);
            m_loading = false;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            applyLook(Look::Loading);
            // Set before emitSelected: stopLoading does nothing without it, and a slot may end the
            // attempt while the signal is still running.
            m_loading = true;
            emitSelected();
        }
    }
    // The event is only observed; returning false lets it go on to the widget.
    return false;
}

void DeviceItemWidget::applyLook(Look look)
{
    switch (look) {
    case Look::Normal:
    case Look::Loading:
        // The selector names the widget, so the background does not spread to its children.
        m_parts.main->setStyleSheet(QStringLiteral("QWidget#widget_main{background-color: rgb(255, 255, 255);}"));
        m_parts.line->show();
        m_parts.stack->setCurrentWidget(look == Look::Normal ? m_parts.pageSelect : m_parts.pageLoading);
        break;
    case Look::Pressed:
        m_parts.main->setStyleSheet(
            QStringLiteral("QWidget#widget_main{border-radius: 8px;background-color: rgba(0, 0, 0, 0.08);}"));
        m_parts.line->hide();
        m_parts.stack->setCurrentWidget(m_parts.pageSelect);
        break;
    }
}
