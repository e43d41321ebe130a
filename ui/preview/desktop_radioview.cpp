/*
 * Shows the receiver's screen as a series of still pictures. The loader is started with the
 * receiver's address and emits each picture to showPicture(), which decodes it, rounds its
 * corners, fits it to the view and sets it on the label. resizeEvent() supplies the view size and
 * also places the bar along the bottom edge. The rotation is stored and changes the window
 * buttons, but no step of the picture path here reads it.
 */
#include "desktop_radioview.h"

#include "PictureLoaderSlot.h"
#include "PreviewPicture.h"
#include "QsLog.h"
#include "Scale.h"
#include "desktop_radioview_menubar.h"
#include "ui_desktop_radioview.h"

#include <QBitmap>
#include <QPainter>
#include <QResizeEvent>

desktop_radioview::desktop_radioview(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::desktop_radioview)
    , m_imageLoader(new PictureLoaderSlot(this))
{
    ui->setupUi(this);
    connect(m_imageLoader, &PictureLoaderSlot::pictureArrived, this, &desktop_radioview::showPicture);
    m_menubar = new desktop_radioview_menubar(this);
    connect(m_menubar, &desktop_radioview_menubar::onMenuClicked, this, &desktop_radioview::onMenuClicked);
    m_menubar->resize(Scale::size(528), Scale::size(48));
    // Stays hidden until the first resizeEvent() has given it a place.
    m_menubar->hide();
}

desktop_radioview::~desktop_radioview()
{
    // The loader's worker ends before the view it reports to.
    m_imageLoader->stop();
    delete ui;
}

QLabel *desktop_radioview::pictureLabel() const
{
    return ui->imageLabel;
}

void desktop_radioview::startRadioview(const QString &receiverIp, const QString &)
{
    m_serverIp = receiverIp;
    m_imageLoader->start(receiverIp);
    showPicture(QByteArray());
    QLOG_DEBUG() << "desktop_radioview::startRadioview";
}

void desktop_radioview::stopRadioview()
{
    m_imageLoader->stop();
    QLOG_DEBUG() << "desktop_radioview::stopRadioview";
}

bool desktop_radioview::isRadioviewStarted()
{
    return m_imageLoader->isRunning();
}

void desktop_radioview::setServerRotation(int degrees)
{
    m_rotation = degrees;
}

void desktop_radioview::resetServerRotation(int degrees)
{
    QLOG_DEBUG() << "desktop_radioview::resetServerRotation" << " rotation " << degrees;
    m_rotation = degrees;
    Qt::WindowFlags flags = windowFlags();
    // A receiver turned to 90 or 270 loses the maximize button; going back to 0 adds it again.
    if (degrees == 90 || degrees == 270)
        flags = (flags & ~Qt::WindowMaximizeButtonHint) | Qt::WindowMinimizeButtonHint;
    else
        flags |= Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;
    // Qt hides a top-level window when its flags change, and it stays hidden until shown again.
    setWindowFlags(flags);
}

WId desktop_radioview::windowId()
{
    // winId() makes Qt create a native window if the widget has none yet.
    return winId();
}

void desktop_radioview::showPicture(const QByteArray &picture)
{
    const QPixmap pixmap = PreviewPicture::decode(picture);
    // Data that gives no pixmap leaves the previous picture on the label.
    if (pixmap.isNull())
        return;
    // Corners are cut before fitting, so the radius counts in the picture's own pixels: shrunk to
    // half, 16 looks like 8. Before the first resize m_viewSize is still -1 by -1.
    ui->imageLabel->setPixmap(PreviewPicture::fitToView(roundedPixmap(pixmap, kCornerRadius), m_viewSize));
}

QPixmap desktop_radioview::roundedPixmap(const QPixmap &source, int radius)
{
    if (source.isNull())
        return {};
    QBitmap mask(source.size());
    QPainter painter(&mask);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A new bitmap has undefined contents, so it is filled first. In a mask white pixels become
    // transparent and black ones stay visible.
    painter.fillRect(mask.rect(), Qt::white);
    painter.setBrush(Qt::black);
    painter.drawRoundedRect(mask.rect(), radius, radius, Qt::AbsoluteSize);
    painter.end();
    QPixmap rounded = source.copy();
    rounded.setMask(mask);
    return rounded;
}

void desktop_radioview::onMenuClicked(int index)
{
    QLOG_DEBUG() << "radio view menu clicked " << index;
    emit menuButtonClickSignal(index);
}

void desktop_radioview::resizeEvent(QResizeEvent *event)
{
    QLOG_DEBUG() << "Resize event..." << event->size();
    // The bar sits on the bottom edge: in a view 600 high, a bar of 48 starts at 552.
    m_menubar->move(0, event->size().height() - m_menubar->height());
    m_menubar->show();
    m_menubar->raise();
    // Used from the next picture on; the one already shown is not fitted again here.
    m_viewSize = event->size();
    QWidget::resizeEvent(event);
}
