#pragma once

#include "HardInfoManager.h"
#include "MainWindowStatus.h"
#include "ShareItemsSender.h"
#include "receiver_device.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

class ConnectFailedToastDialog;
class CorvaneDeviceListView;
class HttpListener;
class Messenger;
class MirrorContradictToastDialog;
class MirrorControlRefusedToastDialog;
class MirrorDisableToastWidget;
class MirrorFileDisableToastWidget;
class MirrorInviteToastDialog;
class MirrorPreviewRequestToastDialog;
class MirrorRequestRefusedToastDialog;
class MirrorRequestTimeoutToastDialog;
class MirrorRequestToastDialog;
class MirrorSourceWidget;
class MirrorStateManager;
class PassWordToastDialog;
class QAction;
class QMenu;
class QTcpSocket;
class QThread;
class QTime;
class ServerConnectHelper;
class SettingsMenuWidget;
class ShareItemsErrorToastDialog;
class ToastDialog;
class TranslatorUIHelper;
class desktop_connect_manager_old;
class desktop_heartbeat;
class desktop_mdns;
class desktop_preview;
class desktop_preview_control;
class desktop_preview_v2;
class desktop_radioview_v2_fullscreen;
class desktop_rtsp;
class mirror_voice_widget;

namespace corvane::platform {
class NetworkAdapterSource;
}

namespace Ui {
class CorvaneMainWindow;
}

// The application's controller and its only main window. It creates every long-lived
// object of the sender, turns the presenter's actions, the receiver's messages and the
// mirroring reports into status codes (MainWindowStatus.h) and acts on them in
// slotNotifyStatus. Its code is split by concern, one file each:
//   CorvaneMainWindow.cpp          construction, ownership, destruction
//   CorvaneMainWindowStatus.cpp    the status machine and the receiver's commands (dealCMD)
//   CorvaneMainWindowSessions.cpp  connecting, disconnecting, the goodbye, leaving the app
//   CorvaneMainWindowNotices.cpp   placing the notices on the window
//   CorvaneMainWindowMirroring.cpp, ...Requests.cpp, ...Views.cpp, ...Sharing.cpp,
//   ...Tray.cpp, ...Network.cpp    mirroring, permission requests and invitations, preview
//                                  and view, file sharing, tray, network and receiver list
//   CorvaneMainWindowPopups.cpp    the settings, mirror-source and volume popups
//   CorvaneMainWindowLooks.cpp     the input field's and buttons' looks, the window's size
class CorvaneMainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit CorvaneMainWindow(QWidget *parent = nullptr);
    // The machine identity reads this adapter list instead of the system's (tests).
    explicit CorvaneMainWindow(std::shared_ptr<corvane::platform::NetworkAdapterSource> adapters,
        QWidget *parent = nullptr);
    ~CorvaneMainWindow() override;
    CorvaneMainWindow(const CorvaneMainWindow &) = delete;
    CorvaneMainWindow &operator=(const CorvaneMainWindow &) = delete;

    // Read-only views for tests and the gallery.
    int currentStatus() const { return m_currentStatus; }
    Ui::CorvaneMainWindow *form() const { return m_ui; }

signals:
    void signalNotifyStatus(int status);

public slots:
    void slotTabChooseWidgetChecked(int tabType);
    void slotPlaceHolderTextWidgetClicked();
    void updateNetwork();
    void updateMirrorTime();
    void slotNotifyStatus(int status);
    void slotDealServerStopPreview();
    void slotDeviceAvailibleList(QList<receiver_device> data);
    void slotClearUselessDevices();
    void slotNoDeviceExist();
    void slotDevicesExist();
    void on_btn_device_connect_clicked();
    void slotConnectDevice(QString ip, QString mac, QString name, bool isHistoryDevice, bool byInput,
        bool isQuesselPro, bool havePassword, bool isPreviewV2, bool isWindows);
    void slotOldConnectManagerUpdateUI(int status);
    void slotNotifyMirroringStatus(int status);
    void doSayByebye();
    void slotGetServerInforError(bool byInput);
    void dealCMD(short code, short value);
    void dealCMD(short code, QString value);
    void dealCMD(short code);
    void on_btn_mirror_clicked();
    void on_btn_mirror_control_clicked();
    void on_btn_disconnect_clicked();
    void on_btn_mirror_voice_clicked();
    void dealVolume(int value);
    void on_btn_mirror_share_clicked(bool checked);
    void on_btn_mirror_stop_clicked();
    void slotChangeNameEvent();
    void slotDenyInviteCastEvent();
    void slotAllowInviteCastEvent();
    void slotRequestInviteCastTimoutEvent();
    void slotCancelRequestEvent();
    void slotRequestTimeoutEvent();
    void slotAllowRequestAgain();
    void slotCancelRequestAgain();
    void slotPasswordInputCancelEvent();
    void slotPasswordInputOKEvent(QString pwd);
    void slotPassWordCheckFailed(bool byInput);
    void slotPassWordCheckSuccess(QString ip, QString mac, QString name, bool isHistoryDevice, bool byInput,
        bool isQuesselPro, bool isPreviewV2, bool isWindows);
    void on_btn_setting_clicked();
    void on_btn_mirror_source_full_screen_text_clicked();
    void on_btn_mirror_source_full_screen_icon_clicked();
    void on_btn_mirror_source_extend_screen_text_clicked();
    void on_btn_mirror_source_extend_screen_icon_clicked();
    void slotMirrorSourceChanged();
    void slotCancelShareItems();
    void slotResendShareItems();
    void on_btn_view_play_clicked();
    void menuButtonClickSlot(int hint);
    void fullScreenMenuButtonClickSlot(int hint);
    void radioviewStopByServerSlot();
    void slotLanguageChanged(int index);
    void systemTrayIconActivated(QSystemTrayIcon::ActivationReason reason);
    void restoreMainWindow();
    void exitMainWindow();
    void mousePressSlot(int x, int y);
    void on_btn_win_min_clicked();
    void on_btn_win_close_clicked();
    void rezieWindow(int para);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // Tests read the timers, notices and session objects through it.
    friend class MainWindowTestAccess;

    // ---- Construction (CorvaneMainWindow.cpp) ----
    void initScale();
    void initWidgets();
    void initObjects();
    void initNotices();
    void initClientName();
    void releaseSessionAndTopLevels();
    void applyScaledSizes();
    void applyFonts();
    float computeScale() const;
    void listReceiversHeardBeforeFirstPaint();

    // ---- Status machine (CorvaneMainWindowStatus.cpp): one function per code ----
    void dispatchStatus(int status);
    void setUiEnabled(bool enabled);
    void onConnectFailed();
    void onConnected();
    void onDisconnected();
    void hideReceiverTabs();
    void onMirrorStart();
    void onMirrorSuccess();
    void onMirrorError();
    void onMirrorPause();
    void onMirrorResume();
    void onMirrorStop();
    void onMirrorControlStart();
    void onRequestRefused();
    void onRequestAllowed();
    void onRequestTimeout();
    void onRequestCancel();
    void onInviteCast();
    void onInviteCastTimeout();
    void onInviteCastCancelled();
    void onInviteCastAccept();
    void onInviteCastDeny();
    void onCastModeChanged();
    void onMirrorModeChanged();
    void onClientNameChanged();
    void onServerNameChanged();
    void onFullScreenRequest();
    void onFullScreenCancel();
    void onMirrorReconnect();
    void onReceiverStartMirror();
    void onShareItems();
    void onRequestAgainCancel();
    void onRequestAgain();
    void onPasswordInputCancel();
    void onViewStart();
    void onRadioModeChanged();
    void showMirroringPage(const char *icon);
    void dealRequestReply(short value);
    void dealDisconnectCommand();

    // ---- Permission requests and invitations (CorvaneMainWindowRequests.cpp) ----
    void sendRequest(int kind, int waitMs, ToastDialog *waitingNotice, const char *waitingLog);
    void sendMirrorRequest(const char *moderatorLog, const char *previewQueueLog);
    void endRequestWait();
    void endRequestsOfTheSession();

    // ---- Receiver sessions (CorvaneMainWindowSessions.cpp) ----
    void startConnectDevice(const QString &ip, const QString &mac, const QString &name, bool isHistoryDevice,
        bool byInput, bool isQuesselPro, bool isPreviewV2, bool isWindows);
    void resetConnection();
    void resetServerInfo();
    void resetConnectInput();
    void saveHistoryIfNeeded();
    void startSayByebyeThread();
    void waitForGoodbye();
    void exitApp();
    bool isMirroring() const { return m_rtsp != nullptr; }
    bool isPreviewStarted() const;
    // The receiver list and the preview windows as the session needs them.
    bool isDeviceListEmpty() const;
    void resetDeviceListLoading();
    desktop_preview_control *choosePreview(bool previewV2) const;

    // ---- Notices (CorvaneMainWindowNotices.cpp) ----
    // Centres a notice on the whole window (margins included), shifted right by
    // offsetDesign x scale, and shows it.
    void moveNoticeCentred(QWidget *notice, double offsetDesign);
    void showToastCentred(ToastDialog *toast, double offsetDesign = 0);
    void showMirrorDisabledNotice();
    void showFileDisabledNotice();

    // ---- Mirroring (CorvaneMainWindowMirroring.cpp) ----
    void startMirror();
    void stopMirror();
    void pauseMirrorLater();
    void raiseWindowBriefly();
    // The state channel has not said that the receiver ended the mirroring itself.
    bool receiverMayReconnect() const;
    // The state channel's thread and connection end with the run they belong to.
    void endStateChannel();
    // What the mirroring session reported after its run ended: may reconnect.
    void decideReconnection(int status);

    // ---- Preview and view (CorvaneMainWindowViews.cpp) ----
    void startRadioview();
    void stopRadioview();
    bool isRadioviewStarted() const;
    void showViewDisabledPage();

    // ---- File sharing (CorvaneMainWindowSharing.cpp) ----
    void startWebServer();
    void doPlayFile();
    void closeFileDialogs();
    void resetShareTab();
    static QUrl chooseShareFileWithDialog(QWidget *parent);

    // ---- Tray and network (CorvaneMainWindowTray.cpp, ...Network.cpp) ----
    void initTrayIcon();
    void onNetworkChanged(bool available);
    void countLogFolderClicks();
    static QString networkText(const QString &networkName);

    // ---- Popups (CorvaneMainWindowPopups.cpp) and looks (...Looks.cpp) ----
    void toggleMirrorSourcePopup();
    void closeSettingsOnOutsidePress(const QPoint &point);
    void closeMirrorSourceOnOutsidePress(const QPoint &point);
    void setVoiceButtonStyle(bool on);
    void setInputStyle(int look);
    void setConnectButtonStyle(int look);

    // The capture window handle that means the whole desktop.
    static constexpr unsigned long kDesktopWindow = 0;

    // ---- Members, in the order of their roles ----
    Ui::CorvaneMainWindow *m_ui;

    QSystemTrayIcon *m_trayIcon = nullptr;
    QMenu *m_trayMenu = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_exitAction = nullptr;
    int m_inputLook = 0;
    int m_connectButtonLook = 0;

    QUrl m_sharedFile;
    // The shared-file web server (its port, from 8989 up) and the command-channel
    // connection of the last share.
    ShareItemsSender m_shareSender;
    // Asks the presenter for the file to share; tests hand in their own.
    std::function<QUrl(QWidget *)> m_chooseShareFile = &CorvaneMainWindow::chooseShareFileWithDialog;
    ShareItemsErrorToastDialog *m_shareItemsErrorToast = nullptr;

    float m_scale = 1.0f;
    int m_currentTab = 1;
    QTimer *m_networkTimer = nullptr;
    bool m_networkAvailable = true;
    QString m_lastNetworkName;
    QString m_lastLocalIp;
    HardInfoManager m_hardInfo;
    desktop_mdns *m_mdns = nullptr;
    QTimer m_deviceCleanupTimer;
    int m_deviceCleanupPeriodMs = 10000;
    // Discovery's batches that reached the shown window before its first paint, in order.
    QList<QList<receiver_device>> m_receiversBeforeFirstPaint;
    bool m_firstPaintDone = false;

    desktop_connect_manager_old *m_oldConnectManager = nullptr;
    Messenger *m_messenger = nullptr;
    desktop_heartbeat *m_heartbeat = nullptr;
    bool m_previewKind = false;
    desktop_preview_v2 *m_previewV2 = nullptr;
    desktop_preview *m_preview = nullptr;
    desktop_preview_control *m_activePreview = nullptr;
    bool m_byInput = false;
    int m_currentStatus = -1;
    QString m_serverIp;
    QString m_serverMac;
    QString m_serverName;
    bool m_isHistoryDevice = false;
    qint16 m_castMode = -1;
    qint16 m_mirrorMode = -1;
    qint16 m_multiScreen = -1;
    qint16 m_radioMode = -1;
    qint16 m_castState = -1;
    bool m_isQuesselPro = false;
    bool m_isPreviewV2Version = false;
    qint16 m_rotation = 0;
    unsigned long m_captureWindow = 0; // the desktop window
    bool m_supportMirror = true;
    ServerConnectHelper *m_connectHelper = nullptr;
    ConnectFailedToastDialog *m_connectFailedToast = nullptr;
    QPointer<QThread> m_sayByebyeThread;
    QString m_sayByebyeIp;
    PassWordToastDialog *m_passwordToast = nullptr;

    // Kept after the answer, for asking again.
    int m_pendingRequestKind = REQUEST_NONE;
    // A request's answer is awaited from sending until its wait ends (answer, time-out,
    // cancel, end of the session); a request sent without a wait awaits its first answer.
    bool m_requestAwaited = false;
    QTimer *m_requestTimer = nullptr;
    MirrorPreviewRequestToastDialog *m_previewRequestToast = nullptr;
    MirrorRequestToastDialog *m_requestToast = nullptr;
    MirrorRequestRefusedToastDialog *m_requestRefusedToast = nullptr;
    MirrorRequestTimeoutToastDialog *m_requestTimeoutToast = nullptr;
    MirrorDisableToastWidget *m_mirrorDisableToast = nullptr;
    MirrorFileDisableToastWidget *m_fileDisableToast = nullptr;
    MirrorContradictToastDialog *m_contradictToast = nullptr;
    MirrorControlRefusedToastDialog *m_controlRefusedToast = nullptr;
    QTimer *m_inviteTimer = nullptr;
    MirrorInviteToastDialog *m_inviteToast = nullptr;

    MirrorStateManager *m_stateManager = nullptr;
    // Reports being handled after a run ended: while one is, the state channel outlives the stop.
    int m_endedRunReports = 0;
    desktop_rtsp *m_rtsp = nullptr;
    quint32 m_lastReconnectTick = 0;
    QTimer *m_mirrorTimeTimer = nullptr;
    QTime *m_mirrorTime = nullptr;

    SettingsMenuWidget *m_settingsMenu = nullptr;
    MirrorSourceWidget *m_mirrorSourceWidget = nullptr;
    desktop_radioview_v2_fullscreen *m_fullscreenView = nullptr;
    TranslatorUIHelper *m_translatorHelper = nullptr;
    mirror_voice_widget *m_voiceWidget = nullptr;

    bool m_dragging = false;
    int m_dragOffsetX = 0;
    int m_dragOffsetY = 0;
    qint64 m_lastLogFolderClickMs = -1;
    int m_logFolderClicks = 0;
    HttpListener *m_httpListener = nullptr;
};
