/*
 * Builds the main window and takes it down again. The constructor fills the form first, then runs
 * the init functions in a fixed order: the scale, the widgets that are sized by it, and then the
 * timers, discovery, previews and notices, whose signals are joined to the window's slots. Much of
 * what it creates has no Qt parent, so the destructor has to delete it by hand, and an object
 * added here without parent needs a matching delete in releaseSessionAndTopLevels. Sizes and fonts
 * all derive from m_scale, which has to be set before they are applied.
 */
#include "CorvaneMainWindow.h"

#include "CachedDropShadowEffect.h"
#include "ConnectFailedToastDialog.h"
#include "CorvaneDeviceListView.h"
#include "LoadingRotateWidget.h"
#include "MirrorContradictToastDialog.h"
#include "MirrorControlRefusedToastDialog.h"
#include "MirrorDisableToastWidget.h"
#include "MirrorFileDisableToastWidget.h"
#include "MirrorInviteToastDialog.h"
#include "MirrorPreviewRequestToastDialog.h"
#include "MirrorRequestRefusedToastDialog.h"
#include "MirrorRequestTimeoutToastDialog.h"
#include "MirrorRequestToastDialog.h"
#include "MirrorSourceWidget.h"
#include "PassWordToastDialog.h"
#include "Scale.h"
#include "ServerConnectHelper.h"
#include "SettingsMenuWidget.h"
#include "Settings.h"
#include "ShareItemsErrorToastDialog.h"
#include "TranslatorUIHelper.h"
#include "Messenger.h"
#include "MirrorStateManager.h"
#include "desktop_connect_manager_old.h"
#include "desktop_heartbeat.h"
#include "desktop_hooks_mouse.h"
#include "desktop_mdns.h"
#include "desktop_preview.h"
#include "desktop_preview_v2.h"
#include "desktop_radioview.h"
#include "desktop_radioview_v2_fullscreen.h"
#include "desktop_rtsp.h"
#include "NetworkAdapters.h"
#include "mirror_voice_widget.h"
#include "ui_CorvaneMainWindow.h"

#include <QDesktopWidget>
#include <QRegExpValidator>
#include <QTime>

namespace {

// The font pass: pixel size at scale 1 and weight of every text widget of the form.
struct FontRule {
    const char *objectName;
    int pixels;
    // On QFont's scale, where 50 is Normal and 75 is Bold.
    int weight;
};

// Each name must be the object name of a widget in the form, letter for letter: applyFonts looks
// it up at run time and uses the result directly, so renaming a label in the form means renaming
// it here too.
const FontRule kFontRules[] = {
    { "label_title", 16, 75 },
    { "label_unconnected_tip", 24, 75 },
    { "label_unconnected_tip2", 16, 50 },
    { "label_unconnected_tip3", 16, 50 },
    { "label_device_input_title", 24, 75 },
    { "lineEdit_input", 16, 75 },
    { "label_device_input_line", 14, 50 },
    { "label_device_connect_error", 12, 50 },
    { "label_connect_no_device_title", 14, 50 },
    { "label_connect_no_device_tip", 14, 50 },
    { "label_connected_tip", 16, 75 },
    { "label_connected_device_name", 16, 50 },
    { "btn_mirror", 16, 50 },
    { "btn_mirror_control", 16, 50 },
    { "label_mirroring_local_name", 16, 50 },
    { "label_mirroring_time", 16, 50 },
    { "label_mirror_source_full_screen", 14, 50 },
    { "btn_mirror_source_full_screen_text", 14, 50 },
    { "label_mirror_source_extend_screen", 14, 50 },
    { "btn_mirror_source_extend_screen_text", 14, 50 },
    { "label_view_unable_tip1", 16, 50 },
    { "label_view_unable_tip2", 14, 50 },
};

constexpr int kHostNameChars = 16;

} // namespace

// Delegates with the system's adapter list, so both ways of creating the window run the same
// setup.
CorvaneMainWindow::CorvaneMainWindow(QWidget *parent)
    : CorvaneMainWindow(corvane::platform::systemNetworkAdapters(), parent)
{
}

CorvaneMainWindow::CorvaneMainWindow(std::shared_ptr<corvane::platform::NetworkAdapterSource> adapters, QWidget *parent)
    : QMainWindow(parent)
    , m_ui(new Ui::CorvaneMainWindow)
    , m_hardInfo(std::move(adapters))
{
    // Runs ahead of the connections made in initObjects: Qt can queue a signal's arguments from
    // one thread to another only if their types are registered with its meta-object system.
    registerReceiverDeviceTypes();
    // Besides creating the widgets, the generated setupUi connects slots by name:
    // on_btn_mirror_clicked is tied to the clicked signal of btn_mirror without any connect call
    // here. Renaming such a button or slot still compiles but loses the connection.
    m_ui->setupUi(this);

    setAttribute(Qt::WA_TranslucentBackground);
    // Replaces the whole set of flags, and Qt hides a visible window when its flags change, so
    // this belongs before the first show. Without the frame there is no system title bar; the last
    // two hints keep the system menu and minimising.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Corvane Cast"));

    // The translucent background set above lets the desktop show through around the inner widget,
    // where this shadow is painted. setGraphicsEffect hands the effect to that widget, so it is
    // not deleted by hand.
    auto *shadow = new CachedDropShadowEffect(m_ui->widget);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(118, 118, 118, 255));
    shadow->setBlurRadius(100);
    m_ui->widget->setGraphicsEffect(shadow);

    // From here on eventFilter sees the field's events before the field does, including those
    // raised while the init functions below are still running.
    m_ui->lineEdit_input->installEventFilter(this);

    initScale();
    initWidgets();
    initObjects();
    initTrayIcon();
    initClientName();
    // Called once directly because the timer started in initObjects first fires after 3 seconds.
    updateNetwork();
}

CorvaneMainWindow::~CorvaneMainWindow()
{
    // The goodbye thread is a child of the window: let it finish (bounded) before Qt
    // deletes it, since destroying a running thread ends the process.
    waitForGoodbye();
    releaseSessionAndTopLevels();
    // Frees only the struct of pointers. The form's widgets are children of the window and are
    // deleted by the base class destructor after this body, so no code that runs later may go
    // through m_ui.
    delete m_ui;
}

// What the window created without parent goes with it: the session's workers are stopped
// first, then the top-level notices, popups and views, the timers and the discovery thread.
void CorvaneMainWindow::releaseSessionAndTopLevels()
{
    // isMirroring() answers by this pointer, so setting it to null makes a call during the rest of
    // the teardown see no session.
    if (m_rtsp) {
        m_rtsp->stopRTSP();
        delete m_rtsp;
        m_rtsp = nullptr;
    }
    // These may be null when no receiver was connected. delete accepts that, while the objects
    // below need a check because stop() is called through the pointer first.
    delete m_stateManager;
    delete m_messenger;
    if (m_oldConnectManager) {
        m_oldConnectManager->stop();
        delete m_oldConnectManager;
    }
    if (m_heartbeat) {
        m_heartbeat->stop();
        delete m_heartbeat;
    }
    // Holds the widgets created with a null parent, each exactly once, as qDeleteAll deletes every
    // entry. m_settingsMenu is left out because the window is its parent and deletes it; listing
    // it as well would be redundant. m_connectHelper and m_translatorHelper come from instance()
    // and are not deleted here either.
    const QList<QWidget *> topLevels = { m_passwordToast, m_connectFailedToast, m_previewRequestToast, m_requestToast,
        m_requestRefusedToast, m_requestTimeoutToast, m_mirrorDisableToast, m_fileDisableToast, m_contradictToast,
        m_controlRefusedToast, m_inviteToast, m_shareItemsErrorToast, m_fullscreenView, m_preview, m_previewV2,
        m_mirrorSourceWidget, m_voiceWidget };
    qDeleteAll(topLevels);
    delete m_networkTimer;
    delete m_mirrorTimeTimer;
    delete m_mirrorTime;
    delete m_requestTimer;
    delete m_inviteTimer;
    delete m_mdns;
}

float CorvaneMainWindow::computeScale() const
{
    return float(Scale::factor());
}

// The string form of connect is matched only at run time, so the slot's spelling here must stay
// equal to its declaration; after a one-sided rename the code still compiles, but the window no
// longer follows a desktop resize.
void CorvaneMainWindow::initScale()
{
    m_scale = computeScale();
    applyScaledSizes();
    connect(Scale::desktop(), SIGNAL(resized(int)), this, SLOT(rezieWindow(int)));
}

// Fixed sizes that follow the scale; the form's stretch factors share out the rest.
void CorvaneMainWindow::applyScaledSizes()
{
    const float s = m_scale;
    // Only the content part scales. The extra 200 pixels stay constant, like the shadow's blur
    // radius of 100, which is not scaled either. At scale 1 the window is 1000 x 800, at 1.25 it
    // is 1200 x 950.
    setFixedSize(int(800 * s + 200), int(600 * s + 200));
    m_ui->btn_mirror_source_full_screen_icon->setFixedSize(int(8 * s), int(12 * s));
    m_ui->btn_mirror_source_extend_screen_icon->setFixedSize(int(8 * s), int(12 * s));
    m_ui->btn_mirror_source_full_screen_text->setFixedHeight(int(20 * s));
    m_ui->btn_mirror_source_extend_screen_text->setFixedHeight(int(20 * s));
    m_ui->widget_btn_device_connecting->setLoadingType(5);
    m_ui->widget_btn_device_connecting->setFixedSize(int(40 * s), int(40 * s));
}

// Starts from each widget's present font, so family and style are kept and only size and weight
// change. The cast cuts fractions off: a rule of 14 at scale 1.25 gives 17.5 and so 17 pixels.
// Sizes are computed from the table, not from the current font, so running it again does not add
// up.
void CorvaneMainWindow::applyFonts()
{
    for (const FontRule &rule : kFontRules) {
        auto *widget = findChild<QWidget *>(QLatin1String(rule.objectName));
        QFont font = widget->font();
        font.setPixelSize(int(m_scale * rule.pixels));
        font.setWeight(rule.weight);
        widget->setFont(font);
    }
}

void CorvaneMainWindow::initWidgets()
{
    // Limits the characters and the length, 15 being the length of 255.255.255.255. It does not
    // check that the text is an address: an empty field or "1..2" passes as well.
    m_ui->lineEdit_input->setValidator(
        new QRegExpValidator(QRegExp(QStringLiteral("[0-9.]{0,15}")), m_ui->lineEdit_input));
    m_ui->widget_btn_device_connecting->setLoadingType(5);
    m_ui->widget_btn_device_connecting->setFixedSize(int(40 * m_scale), int(40 * m_scale));

    const struct {
        TabChooseWidget *tab;
        int type;
    } tabs[] = { { m_ui->widget_choose_connect, 1 }, { m_ui->widget_choose_view, 2 },
        { m_ui->widget_choose_share_items, 3 } };
    for (const auto &tab : tabs) {
        tab.tab->setType(tab.type);
        // Set before the signal is connected, so the starting choice does not run
        // slotTabChooseWidgetChecked; that is why m_currentTab is given its value by hand after
        // the loop.
        tab.tab->setChecked(tab.type == 1);
        connect(tab.tab, &TabChooseWidget::checked, this, &CorvaneMainWindow::slotTabChooseWidgetChecked);
    }
    m_currentTab = 1;
    // Viewing and sharing need a receiver: their tabs appear once one is connected.
    m_ui->widget_choose_view->setChecked(false);
    m_ui->widget_choose_share_items->setChecked(false);
    m_ui->widget_choose_view->hide();
    m_ui->widget_choose_share_items->hide();

    setInputStyle(1);
    setConnectButtonStyle(1);

    // Chosen explicitly, because a form otherwise opens on whichever page was current when it was
    // last saved in the designer.
    m_ui->stackedWidget_body->setCurrentWidget(m_ui->page_connect_connect);
    m_ui->stackedWidget_connect_body->setCurrentWidget(m_ui->page_connect_no_device);
    m_ui->stackedWidget_view_body->setCurrentWidget(m_ui->page_view_unable);

    connect(m_ui->widget_placeholdertext, &PlaceHolderTextWidget::clicked, this,
        &CorvaneMainWindow::slotPlaceHolderTextWidgetClicked);
    connect(m_ui->listWidget, &CorvaneDeviceListView::signalNoDeviceExist, this, &CorvaneMainWindow::slotNoDeviceExist);
    connect(m_ui->listWidget, &CorvaneDeviceListView::signalDevicesExist, this, &CorvaneMainWindow::slotDevicesExist);

    // A child of the window, unlike the mirror-source and volume popups below, which have no
    // parent and are deleted in releaseSessionAndTopLevels.
    m_settingsMenu = new SettingsMenuWidget(this);
    connect(m_settingsMenu, &SettingsMenuWidget::signalDeviceNameChange, this, &CorvaneMainWindow::slotChangeNameEvent);
    m_mirrorSourceWidget = new MirrorSourceWidget(nullptr);
    connect(m_mirrorSourceWidget, &MirrorSourceWidget::signalMirrorSourceChanged, this,
        &CorvaneMainWindow::slotMirrorSourceChanged);

    m_ui->btn_mirror_source_full_screen_text->setFixedHeight(int(20 * m_scale));
    m_ui->btn_mirror_source_extend_screen_text->setFixedHeight(int(20 * m_scale));
    m_ui->stackedWidget_mirror_source->setCurrentWidget(isExtendScreenEnabled() != 0
            ? m_ui->page_mirror_source_extend_screen
            : m_ui->page_mirror_source_full_screen);
    m_voiceWidget = new mirror_voice_widget(nullptr);
    m_voiceWidget->hide();
    // The stored volume is put on the slider before dealVolume is connected, so restoring it is
    // not taken for a move by the presenter. A volume of 0 gives the button its off look, any
    // other value the on look.
    m_voiceWidget->setSliderPosition(readSettingVolume());
    connect(m_voiceWidget, SIGNAL(sliderMoved(int)), this, SLOT(dealVolume(int)));
    setVoiceButtonStyle(readSettingVolume() != 0);

    // applyFonts multiplies by m_scale, so the value is refreshed before the call.
    m_scale = computeScale();
    applyFonts();
    startWebServer();
}

void CorvaneMainWindow::initObjects()
{
    m_networkTimer = new QTimer;
    connect(m_networkTimer, &QTimer::timeout, this, &CorvaneMainWindow::updateNetwork);
    m_networkTimer->start(3000);

    // Only prepared here, not started. The explicit 0:00:00 matters: a default QTime is invalid,
    // and adding seconds to an invalid time leaves it invalid.
    m_mirrorTimeTimer = new QTimer;
    connect(m_mirrorTimeTimer, &QTimer::timeout, this, &CorvaneMainWindow::updateMirrorTime);
    m_mirrorTime = new QTime(0, 0, 0, 0);

    m_mdns = new desktop_mdns;
    m_mdns->startDiscovery();
    connect(m_mdns, &desktop_mdns::notifyResults, this, &CorvaneMainWindow::slotDeviceAvailibleList);

    connect(&m_deviceCleanupTimer, &QTimer::timeout, this, &CorvaneMainWindow::slotClearUselessDevices);
    // The period, 10 seconds by default, is read at this moment; changing the field later does not
    // alter the running timer.
    m_deviceCleanupTimer.start(m_deviceCleanupPeriodMs);

    // Both previews keep no parent but are given the window to call back, so they must be deleted
    // before it is gone, which the destructor sees to.
    m_preview = new desktop_preview;
    m_preview->setMainWindow(this);
    m_previewV2 = new desktop_preview_v2;
    m_previewV2->setMainWindow(this);
    connect(m_previewV2, &desktop_preview_v2::previewStopByServerSignal, this,
        &CorvaneMainWindow::slotDealServerStopPreview);

    initNotices();

    // Both waits are created as repeating timers and are not started yet. Unless one is stopped
    // when its wait ends, its time-out slot runs again after each further interval.
    m_requestTimer = new QTimer;
    connect(m_requestTimer, &QTimer::timeout, this, &CorvaneMainWindow::slotRequestTimeoutEvent);
    m_inviteTimer = new QTimer;
    connect(m_inviteTimer, &QTimer::timeout, this, &CorvaneMainWindow::slotRequestInviteCastTimoutEvent);

    m_shareItemsErrorToast = new ShareItemsErrorToastDialog(nullptr);
    connect(m_shareItemsErrorToast, &ShareItemsErrorToastDialog::signalCancelShareItems, this,
        &CorvaneMainWindow::slotCancelShareItems);
    connect(m_shareItemsErrorToast, &ShareItemsErrorToastDialog::signalResendShareItems, this,
        &CorvaneMainWindow::slotResendShareItems);

    m_connectHelper = ServerConnectHelper::instance();
    connect(m_connectHelper, &ServerConnectHelper::signalConnectDevice, this, &CorvaneMainWindow::slotConnectDevice);
    connect(m_connectHelper, &ServerConnectHelper::signalGetServerInforError, this,
        &CorvaneMainWindow::slotGetServerInforError);
    connect(m_connectHelper, &ServerConnectHelper::signalPassWordCheckFailed, this,
        &CorvaneMainWindow::slotPassWordCheckFailed);
    connect(m_connectHelper, &ServerConnectHelper::signalPassWordCheckSuccess, this,
        &CorvaneMainWindow::slotPassWordCheckSuccess);

    // Status codes emitted on the window's own thread run slotNotifyStatus before the emit
    // returns; those emitted on another thread are queued and handled later on the window's
    // thread, where widgets may be touched.
    connect(this, &CorvaneMainWindow::signalNotifyStatus, this, &CorvaneMainWindow::slotNotifyStatus);

    // A click on a receiver starts the handshake without the window.
    connect(m_ui->listWidget, &CorvaneDeviceListView::signalConnectHistoryDevice, m_connectHelper,
        &ServerConnectHelper::slotConnectHistroyDevice);
    connect(m_ui->listWidget, &CorvaneDeviceListView::signalConnectNormalDevice, m_connectHelper,
        &ServerConnectHelper::slotConnectNormalDevice);

    connect(m_ui->widget_view_video, &desktop_radioview::menuButtonClickSignal, this,
        &CorvaneMainWindow::menuButtonClickSlot);
    m_fullscreenView = new desktop_radioview_v2_fullscreen;
    connect(m_fullscreenView, &desktop_radioview_v2_fullscreen::fullScreenMenuButtonClickSignal, this,
        &CorvaneMainWindow::fullScreenMenuButtonClickSlot);
    connect(m_fullscreenView, &desktop_radioview_v2_fullscreen::radioviewStopByServerSignal, this,
        &CorvaneMainWindow::radioviewStopByServerSlot);

    m_translatorHelper = TranslatorUIHelper::instance();
    connect(m_translatorHelper, &TranslatorUIHelper::signalLanguageChanged, this, &CorvaneMainWindow::slotLanguageChanged);

    // Connected last, so mousePressSlot can be called by the hook only after the popups, notices
    // and views above exist.
    desktop_hooks_mouse *mouseHook = desktop_hooks_mouse::instance();
    connect(mouseHook, SIGNAL(mousePress(int, int)), this, SLOT(mousePressSlot(int, int)));
    mouseHook->installHook();
    mouseHook->startHook();
}

// The notices are created without parent: they are top-level toasts placed over the
// window when shown, and live until the process ends.
void CorvaneMainWindow::initNotices()
{
    m_passwordToast = new PassWordToastDialog(nullptr);
    connect(m_passwordToast, &PassWordToastDialog::signalPasswordInputCancelEvent, this,
        &CorvaneMainWindow::slotPasswordInputCancelEvent);
    connect(m_passwordToast, &PassWordToastDialog::signalPasswordInputOKEvent, this,
        &CorvaneMainWindow::slotPasswordInputOKEvent);

    m_connectFailedToast = new ConnectFailedToastDialog(nullptr);

    // Both waiting notices lead to the same cancel slot, so that slot cannot tell from the call
    // which of the two was showing.
    m_previewRequestToast = new MirrorPreviewRequestToastDialog(nullptr);
    connect(m_previewRequestToast, &MirrorPreviewRequestToastDialog::signalCancelRequest, this,
        &CorvaneMainWindow::slotCancelRequestEvent);
    m_requestToast = new MirrorRequestToastDialog(nullptr);
    connect(m_requestToast, &MirrorRequestToastDialog::signalCancelRequest, this,
        &CorvaneMainWindow::slotCancelRequestEvent);

    // The refused, timed-out and control-refused notices share one pair of slots for asking again
    // or giving up. The slots get no argument; the kind of request to repeat is what
    // m_pendingRequestKind still holds after the answer.
    m_requestRefusedToast = new MirrorRequestRefusedToastDialog(nullptr);
    connect(m_requestRefusedToast, &MirrorRequestRefusedToastDialog::signalAllowRequestAgain, this,
        &CorvaneMainWindow::slotAllowRequestAgain);
    connect(m_requestRefusedToast, &MirrorRequestRefusedToastDialog::signalCancelRequestAgain, this,
        &CorvaneMainWindow::slotCancelRequestAgain);
    m_requestTimeoutToast = new MirrorRequestTimeoutToastDialog(nullptr);
    connect(m_requestTimeoutToast, &MirrorRequestTimeoutToastDialog::signalAllowRequestAgain, this,
        &CorvaneMainWindow::slotAllowRequestAgain);
    connect(m_requestTimeoutToast, &MirrorRequestTimeoutToastDialog::signalCancelRequestAgain, this,
        &CorvaneMainWindow::slotCancelRequestAgain);

    m_inviteToast = new MirrorInviteToastDialog(nullptr);
    connect(m_inviteToast, &MirrorInviteToastDialog::signalAllowInviteCastEvent, this,
        &CorvaneMainWindow::slotAllowInviteCastEvent);
    connect(m_inviteToast, &MirrorInviteToastDialog::signalDenyInviteCastEvent, this,
        &CorvaneMainWindow::slotDenyInviteCastEvent);

    m_controlRefusedToast = new MirrorControlRefusedToastDialog(nullptr);
    connect(m_controlRefusedToast, &MirrorControlRefusedToastDialog::signalAllowRequestAgain, this,
        &CorvaneMainWindow::slotAllowRequestAgain);
    connect(m_controlRefusedToast, &MirrorControlRefusedToastDialog::signalCancelRequestAgain, this,
        &CorvaneMainWindow::slotCancelRequestAgain);

    // These three only inform: none of their signals is connected here, so closing one triggers
    // nothing in the window.
    m_mirrorDisableToast = new MirrorDisableToastWidget(nullptr);
    m_fileDisableToast = new MirrorFileDisableToastWidget(nullptr);
    m_contradictToast = new MirrorContradictToastDialog(nullptr);
}

// An empty client name becomes the host name (16 characters at most); the sound flag is
// switched on at every start.
void CorvaneMainWindow::initClientName()
{
    // A name already saved is left alone. Otherwise a host name such as PRESENTATION-ROOM-07 is
    // stored as PRESENTATION-ROO, while one of 16 characters or fewer is stored whole.
    if (readClientName().isEmpty())
        saveClientName(m_hardInfo.getHostName().left(kHostNameChars));
    saveSetting(QStringLiteral("sound_enable"), QStringLiteral("1"));
}
