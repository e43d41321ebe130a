/*
 * Shows the receiver's screen as single pictures in a label. Their bytes arrive through
 * m_imageLoader's signal, and showPicture decodes them and fits them to m_viewSize; the command
 * channel is opened and closed alongside the loader. Whether a preview is running is asked of the
 * loader, so no flag here has to be kept in step.
 */
#include "desktop_preview.h"

#include "CommandChannelSlot.h"
#include "PictureLoaderSlot.h"
#include "PreviewPicture.h"
#include "QsLog.h"
#include "Scale.h"
#include "ui_desktop_preview.h"

#include <QTimer>

#include <cmath>

desktop_preview::desktop_preview(QWidget *parent)
    : PreviewWindow(parent)
    , ui(new Ui::desktop_preview)
    , m_imageLoader(new PictureLoaderSlot(this))
{
    // The form's widgets exist only after this call, and buildPreview below needs them.
    ui->setupUi(this);
    connect(m_imageLoader, &PictureLoaderSlot::pictureArrived, this, &desktop_preview::showPicture);
    Traits traits;
    traits.normalWidth = kNormalWidth;
    traits.noticeOffset = 96;
    traits.enterResetsEdge = false;
    traits.inputWheelFocus = false;
    traits.resizeToLog = true;
    buildPreview(formOf(ui), traits);
}

desktop_preview::~desktop_preview()
{
    // The loader's worker ends before the window it reports to.
    m_imageLoader->stop();
    delete ui;
}

QLabel *desktop_preview::pictureLabel() const
{
    return ui->imageLabel;
}

void desktop_preview::startPreview(const QString &receiverIp, const QString &localIp)
{
    m_serverIp = receiverIp;
    m_imageLoader->start(receiverIp);
    channels()->open(receiverIp);
    showStarted(receiverIp, localIp);
    QLOG_DEBUG() << "desktop_preview::startPreview";
}

void desktop_preview::stopPreview()
{
    m_imageLoader->stop();
    channels()->close(0);
    hideStopped();
    QLOG_DEBUG() << "desktop_preview::stopPreview";
}

bool desktop_preview::isPreviewStarted()
{
    return m_imageLoader->isRunning();
}

void desktop_preview::resetServerRotation(int degrees)
{
    QLOG_DEBUG() << "desktop_preview::resetServerRotation" << " rotation " << degrees;
    m_serverRotation = degrees;
    showNormalWindow();
    // The layout is done once more after the delay. With this window as the context, the call is
    // dropped if the window is destroyed before then.
    QTimer::singleShot(kRotationSettleMs, this, &desktop_preview::showNormalWindow);
}

void desktop_preview::showNormalWindow()
{
    PreviewWindow::showNormalWindow();
    // Computed after the base call, so that it uses the size that call leaves. The result is
    // rounded down: with a title height of 30 and a factor of 1.25, a height of 600 leaves 562.5
    // and gives 562.
    m_viewSize = QSize(width(), int(std::floor(height() - kTitleHeight * Scale::factor())));
}

void desktop_preview::showPicture(const QByteArray &picture)
{
    const QPixmap pixmap = PreviewPicture::decode(picture);
    // Bytes that do not decode are passed over, and the label keeps its last picture.
    if (pixmap.isNull())
        return;
    ui->imageLabel->setPixmap(PreviewPicture::fitToView(pixmap, m_viewSize));
}
