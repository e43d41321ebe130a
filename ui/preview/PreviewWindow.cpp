/*
 * Builds the shared controls of a preview window and turns clicks, keys and typed text into
 * commands for the receiver. A subclass constructs its form and then calls buildPreview(), which
 * creates the overlay, bars, input field, notices and screenshot helper and connects them. Bar
 * clicks arrive as indexes and are carried out by runToolAction() and the two other click
 * handlers. Commands go to the current channel, which may be null: the local effect then still
 * happens and nothing is sent. resizeEvent() places the floating parts, so their positions follow
 * the window size.
 */
#include "PreviewWindow.h"

#include "CommandChannelSlot.h"
#include "MyLineEdit.h"
#include "PreviewDrawWidget.h"
#include "PreviewLog.h"
#include "QsLog.h"
#include "ReceiverScreenshot.h"
#include "Scale.h"
#include "ScreenShotToastWidget.h"
#include "desktop_eventhelper.h"
#include "desktop_preview_bottom_menubar.h"
#include "desktop_preview_menubar.h"
#include "desktop_preview_second_menubar.h"

#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QTimer>

#include <cmath>

namespace {
constexpr int kNormalGeometryDelayMs = 100;
// The pen bar sits centred this far right of the tool bar's left edge: over Draw.
constexpr double kPenBarCentre = 214;
// Design pixels: resizeEvent() scales both before setting them as the minimum, which
// edgeDragStep() then reads.
constexpr int kMinimumWidth = 363;
constexpr int kMinimumHeight = 200;

// The order is that of the pen bar's buttons: indexes 0 to 3 in onSecondMenuClicked() pick from
// here.
const QColor kPenColors[] = { Qt::black, QColor(234, 102, 102), QColor(243, 185, 25), QColor(62, 156, 255) };
} // namespace

// Only the channel slot exists after this; the other widgets stay null until the subclass calls
// buildPreview().
PreviewWindow::PreviewWindow(QWidget *parent)
    : QWidget(parent)
    , m_channels(new CommandChannelSlot(this))
{
}

// The command channel and the screenshot are children: their workers and requests end with
// the window.
PreviewWindow::~PreviewWindow() = default;

// resizeEvent() uses the overlay, bars, input field and notices without null checks, so they must
// all be built before the window gets its first resize event. The screenshot helper comes after
// the bars because its end signal is connected to the tool bar.
void PreviewWindow::buildPreview(const Form &form, const Traits &traits)
{
    m_form = form;
    m_traits = traits;
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Corvane Cast"));

    m_drawWidget = new PreviewDrawWidget(this);
    m_drawWidget->hideDrawing();
    // The overlay holds a plain pointer to the channel, so it must hear of each change; null makes
    // it hide and forget the pointer.
    connect(m_channels, &CommandChannelSlot::channelChanged, this, [this](desktop_eventhelper *channel) {
        if (channel)
            m_drawWidget->setEventHelper(channel);
        else
            m_drawWidget->detachEventHelper();
    });

    // The window watches itself as well as the picture and title, so that mouse events on its bare
    // frame reach filterMouse() too.
    installEventFilter(this);
    m_form.picture->installEventFilter(this);
    m_form.title->installEventFilter(this);
    setMouseTracking(true);
    enableTracking(this);

    buildBars();

    m_inputEdit = new MyLineEdit(m_form.picture);
    // With no area the field cannot be seen, yet it can hold the focus and so collects keys and
    // text for the receiver.
    m_inputEdit->resize(0, 0);
    if (m_traits.inputWheelFocus)
        m_inputEdit->setFocusPolicy(Qt::WheelFocus);
    connect(m_inputEdit, &QLineEdit::textChanged, this, &PreviewWindow::inputStringEvent);
    connect(m_inputEdit, &MyLineEdit::keyPressSignal, this, &PreviewWindow::keySendEvent);

    m_toastSaved = new ScreenShotToastWidget(this, ScreenShotToastWidget::FileSaved);
    m_toastSaved->resize(Scale::size(493), Scale::size(36));
    m_toastSaved->hide();
    m_toastFailed = new ScreenShotToastWidget(this, ScreenShotToastWidget::Failed);
    m_toastFailed->resize(Scale::size(157), Scale::size(36));
    m_toastFailed->hide();

    showNormalWindow();

    m_screenshot = new ReceiverScreenshot(this);
    connect(m_screenshot, &ReceiverScreenshot::ended, m_menubar, &desktop_preview_menubar::stopScreenShotLoading);
    connect(m_screenshot, &ReceiverScreenshot::resultReady, this, &PreviewWindow::showScreenshotNotice);
}

// The bars start hidden and get only a size here; resizeEvent() positions them and shows the tool
// bar.
void PreviewWindow::buildBars()
{
    m_menubar = new desktop_preview_menubar(this);
    connect(m_menubar, &desktop_preview_menubar::onMenuClicked, this, &PreviewWindow::onMenuClicked);
    connect(m_menubar, &desktop_preview_menubar::onMousePressed, this, &PreviewWindow::onMousePressed);
    m_menubar->resize(Scale::size(312), Scale::size(52));
    m_menubar->hide();

    m_secondMenubar = new desktop_preview_second_menubar(this);
    connect(m_secondMenubar, &desktop_preview_second_menubar::onSecondMenuClicked, this,
            &PreviewWindow::onSecondMenuClicked);
    m_secondMenubar->resize(Scale::size(252), Scale::size(64));
    m_secondMenubar->hide();

    m_bottomMenubar = new desktop_preview_bottom_menubar(this);
    connect(m_bottomMenubar, &desktop_preview_bottom_menubar::onBottomMenuClicked, this,
            &PreviewWindow::onBottomMenuClicked);
    m_bottomMenubar->resize(Scale::size(48), Scale::size(24));
    m_bottomMenubar->hide();
}

// Moves over the title bar and the window's own frame must reach the event filter even
// with no button held; the picture and the bars keep tracking off.
void PreviewWindow::enableTracking(QWidget *parent)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        if (!widget)
            continue;
        // The class name must match exactly: a subclass of these widgets is skipped together with
        // its children. Non-widget children such as layouts were passed over above.
        const QByteArray kind = widget->metaObject()->className();
        if (kind == "QWidget" || kind == "QPushButton" || kind == "QLabel") {
            widget->setMouseTracking(true);
            enableTracking(widget);
        }
    }
}

desktop_eventhelper *PreviewWindow::eventHelper() const
{
    return m_channels->current();
}

void PreviewWindow::logDebug(const char *what) const
{
    PreviewLog::debug(this, what);
}

void PreviewWindow::setTouchEnabled(bool enabled)
{
    m_touchEnabled = enabled;
}

// Only stored: the window changes shape at the next showNormalWindow().
void PreviewWindow::setServerRotation(int degrees)
{
    m_serverRotation = degrees;
}

void PreviewWindow::setMainWindow(CorvaneMainWindow *mainWindow)
{
    m_mainWindow = mainWindow;
}

void PreviewWindow::notifyFeatureDisabled()
{
    if (!m_touchEnabled && m_drawWidget->isVisible()) {
        QLOG_DEBUG() << "Server has disabled this feature";
    }
}

void PreviewWindow::showWindow()
{
    show();
}

WId PreviewWindow::windowId()
{
    return winId();
}

void PreviewWindow::showStarted(const QString &receiverIp, const QString &localIp)
{
    show();
    activateWindow();
    // The timer calls the virtual showNormalWindow(), so a subclass's version runs, and a rotation
    // set within the delay still counts. It does not fire once the window is destroyed.
    QTimer::singleShot(kNormalGeometryDelayMs, this, &PreviewWindow::showNormalWindow);
    // The native window in its normal state, also when it was minimised.
    showNormal();
    // A hidden field is also passed over by filterMouse() when it gives the focus back after a
    // click on the picture.
    if (localIp == receiverIp) {
        m_inputEdit->hide();
    } else {
        m_inputEdit->show();
        m_inputEdit->setFocus(Qt::OtherFocusReason);
    }
}

void PreviewWindow::hideStopped()
{
    m_menubar->resetState();
    hide();
    m_secondMenubar->hide();
}

void PreviewWindow::closeButtonEvent(bool)
{
    close();
}

// Closing means ending the run. The ignored event keeps Qt from closing the window itself, so the
// object remains for a later run.
void PreviewWindow::closeEvent(QCloseEvent *event)
{
    stopPreview();
    event->ignore();
}

void PreviewWindow::onMenuClicked(int index)
{
    QLOG_DEBUG() << "Menu clicked " << index;
    // Indexes 1 to 5 act on the receiver or its drawing; collapsing the bar (0), the screenshot
    // (6) and the edge reset (7) work without touch.
    if (index >= 1 && index <= 5 && !m_touchEnabled) {
        QLOG_DEBUG() << "touch is not able";
        return;
    }
    runToolAction(index);
}

void PreviewWindow::runToolAction(int index)
{
    desktop_eventhelper *channel = m_channels->current();
    switch (index) {
    case 0:
        m_menubar->hide();
        m_secondMenubar->hide();
        m_bottomMenubar->show();
        m_bottomMenubar->raise();
        // Without this, the next resize would bring the collapsed tool bar back.
        m_menubarShown = false;
        break;
    case 1:
        if (channel)
            channel->sendMenuKeyEvent(kKeyHome);
        // Leaving the current screen gives up a running screenshot; the tool bar's loading display
        // is ended along with it.
        if (m_screenshot->isRunning()) {
            m_screenshot->cancel();
            m_menubar->stopScreenShotLoading();
        }
        break;
    case 2:
        if (m_screenshot->isRunning()) {
            m_screenshot->cancel();
            m_menubar->stopScreenShotLoading();
        }
        if (channel)
            channel->sendMenuKeyEvent(kKeyBack);
        break;
    case 3:
        m_drawWidget->hideDrawing();
        m_secondMenubar->hide();
        if (channel)
            channel->sendDrawEnabled(false);
        break;
    case 4:
        m_drawWidget->show();
        if (channel)
            channel->sendDrawEnabled(true);
        break;
    case 5:
        if (m_secondMenubar->isVisible()) {
            m_secondMenubar->hide();
        } else {
            // The pen bar is placed before it shows, as its position derives from where the tool
            // bar is now.
            placePenBar();
            m_secondMenubar->show();
            m_secondMenubar->raise();
        }
        break;
    case 6:
        m_screenshot->takeScreenshot(m_serverIp);
        break;
    case 7:
        setEdgeRegion(None);
        break;
    default:
        break;
    }
}

// Centres the pen bar on a point of the tool bar and sets it directly above. At scale 1 in a
// window 998 wide, the 312 wide tool bar is at x 343, so a pen bar 252 wide goes to 343 + 214 -
// 126 = 431.
void PreviewWindow::placePenBar()
{
    const int x = int(std::floor(m_menubar->x() + kPenBarCentre * Scale::factor() - m_secondMenubar->width() / 2));
    m_secondMenubar->move(x, m_menubar->y() - m_secondMenubar->height());
}

void PreviewWindow::onMousePressed()
{
    if (m_secondMenubar->isVisible())
        m_secondMenubar->hide();
}

void PreviewWindow::onSecondMenuClicked(int index)
{
    // Colours change only the local canvas, so they need no touch permission; index 4 also clears
    // the receiver's drawing and does.
    if (index >= 0 && index <= 3) {
        m_drawWidget->setPenColor(kPenColors[index]);
    } else if (index == 4) {
        if (m_touchEnabled) {
            m_drawWidget->clearDrawing();
        } else {
            QLOG_DEBUG() << "touch is not able";
        }
    }
}

void PreviewWindow::onBottomMenuClicked(int index)
{
    // Undoes the collapse of tool action 0, flag included, so that resizes show the tool bar
    // again.
    if (index == 0) {
        m_bottomMenubar->hide();
        m_menubar->show();
        m_menubar->raise();
        m_menubarShown = true;
    } else if (index == 1) {
        setEdgeRegion(None);
    }
}

void PreviewWindow::keySendEvent(int code)
{
    if (desktop_eventhelper *channel = m_channels->current())
        channel->keySendEvent(code);
}

// Every change of the field goes out as a text of its own; emptying the field changes it
// once more, to nothing, which sends nothing.
void PreviewWindow::inputStringEvent(const QString &text)
{
    qDebug() << PreviewLog::qualified(this, "inputStringEvent").constData() << text;
    desktop_eventhelper *channel = m_channels->current();
    if (!text.isEmpty() && channel)
        channel->sendInputContentEvent(text);
    // This re-enters the slot with an empty text. There the field is already empty, so setting it
    // again emits no change and the recursion ends after one level.
    m_inputEdit->setText(QString());
}

void PreviewWindow::showScreenshotNotice(bool saved)
{
    // An earlier notice may still be showing; both are taken down first so that the two results
    // never overlap.
    for (ScreenShotToastWidget *notice : { m_toastSaved, m_toastFailed }) {
        if (!notice->isHidden())
            notice->hideToast();
    }
    ScreenShotToastWidget *notice = saved ? m_toastSaved : m_toastFailed;
    placeNotice(notice, m_traits.noticeOffset);
    if (saved)
        notice->showFileSaved(m_screenshot->screenshotName());
    else
        notice->showToast();
    notice->raise();
}

// Centres the notice and keeps it the scaled offset above the bottom edge. At scale 1, a 493 x 36
// notice with offset 76 in a 998 x 602 window goes to x 252, y 490.
void PreviewWindow::placeNotice(ScreenShotToastWidget *notice, int offset)
{
    notice->move((width() - notice->width()) / 2,
                 int(std::floor(height() - notice->height() - offset * Scale::factor())));
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    const QSize size = event->size();
    const int title = Scale::size(kTitleHeight);
    // The overlay covers what lies below the title bar, and its own resize wipes the local
    // strokes.
    m_drawWidget->resize(size.width(), size.height() - title);
    m_drawWidget->move(0, title);
    if (m_traits.resizeToLog) {
        QLOG_DEBUG() << "Resize event..." << size;
    } else {
        qDebug() << "Resize event..." << size;
    }

    m_menubar->move((size.width() - m_menubar->width()) / 2, size.height() - m_menubar->height());
    // The flag starts as true, so the first resize event shows the tool bar that buildBars() hid.
    if (m_menubarShown) {
        m_menubar->show();
        m_menubar->raise();
    }
    // Must follow the move of the tool bar, whose position it reads.
    placePenBar();
    m_bottomMenubar->move((size.width() - m_bottomMenubar->width()) / 2, size.height() - m_bottomMenubar->height());
    m_inputEdit->move(0, size.height() / 2);
    // The noticeOffset trait applies only when a notice is first shown; a resize puts both at 76.
    placeNotice(m_toastSaved, 76);
    placeNotice(m_toastFailed, 76);
    setMinimumSize(Scale::size(kMinimumWidth), Scale::size(kMinimumHeight));
    QWidget::resizeEvent(event);
}
