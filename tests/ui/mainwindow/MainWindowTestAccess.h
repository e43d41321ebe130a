/*
 * Gives the tests a way into the main window's internal state through one borrowed pointer,
 * followed afresh on each call. Nothing is cached, so an answer shows the window as it is at that
 * moment, and the window has to outlive this object. The mode, request-kind and session setters
 * only write fields and trigger no status handling; a test injects a status code afterwards to see
 * the effect. sayGoodbyeTo() goes further and starts the window's own goodbye thread.
 */
#pragma once

#include "CorvaneMainWindow.h"
#include "ConnectFailedToastDialog.h"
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
#include "SettingsMenuWidget.h"
#include "ShareItemsErrorToastDialog.h"
#include "mirror_voice_widget.h"
#include "ui_CorvaneMainWindow.h"

#include <QList>
#include <QThread>
#include <QTimer>
#include <QWidget>

// Pointers to these are only handed on here, so declarations are enough; a test that calls into
// one includes its header itself.
class Messenger;
class desktop_heartbeat;
class desktop_rtsp;

// What the main window's tests look at and set beyond its public face: the parentless
// timers and notices, the session objects and the receiver's modes.
class MainWindowTestAccess {
public:
    // The window is borrowed, not owned: the tests reset this object before the window.
    explicit MainWindowTestAccess(CorvaneMainWindow *window)
        : w(window)
    {
    }

    Ui::CorvaneMainWindow *ui() const { return w->m_ui; }

    QTimer *requestTimer() const { return w->m_requestTimer; }
    QTimer *inviteTimer() const { return w->m_inviteTimer; }
    QTimer *mirrorTimeTimer() const { return w->m_mirrorTimeTimer; }
    QTimer *networkTimer() const { return w->m_networkTimer; }
    // The window holds this timer by value, so its address is returned and is valid only as long
    // as the window is.
    const QTimer *deviceCleanupTimer() const { return &w->m_deviceCleanupTimer; }

    // Every notice the window shows, by class name.
    QList<QWidget *> notices() const
    {
        // visibleNotices() reports names in this order and tests compare them as exact lists. It
        // also dereferences each entry unchecked, so all twelve notices must exist.
        return { w->m_passwordToast, w->m_connectFailedToast,
            w->m_previewRequestToast, w->m_requestToast,
            w->m_requestRefusedToast, w->m_requestTimeoutToast,
            w->m_mirrorDisableToast, w->m_fileDisableToast,
            w->m_contradictToast, w->m_controlRefusedToast,
            w->m_inviteToast, w->m_shareItemsErrorToast };
    }
    // Class names of the visible notices.
    QStringList visibleNotices() const
    {
        QStringList names;
        for (QWidget *notice : notices())
            if (notice->isVisible())
                names << QString::fromLatin1(notice->metaObject()->className());
        return names;
    }

    QWidget *voiceWidget() const { return w->m_voiceWidget; }
    QWidget *mirrorSourceWidget() const { return w->m_mirrorSourceWidget; }
    Messenger *messenger() const { return w->m_messenger; }
    desktop_heartbeat *heartbeat() const { return w->m_heartbeat; }
    bool hasOldConnectManager() const { return w->m_oldConnectManager != nullptr; }
    bool isMirroring() const { return w->isMirroring(); }
    bool previewStarted() const { return w->isPreviewStarted(); }
    // Enabled means that the central widget takes mouse events; isEnabled() plays no part.
    bool uiEnabled() const { return !w->m_ui->centralwidget->testAttribute(Qt::WA_TransparentForMouseEvents); }
    QString serverName() const { return w->m_serverName; }
    QString serverIp() const { return w->m_serverIp; }
    bool byInput() const { return w->m_byInput; }
    int pendingRequestKind() const { return w->m_pendingRequestKind; }

    // Values are narrowed to qint16, and no status code is emitted.
    void setModes(int castMode, int mirrorMode, int radioMode)
    {
        w->m_castMode = qint16(castMode);
        w->m_mirrorMode = qint16(mirrorMode);
        w->m_radioMode = qint16(radioMode);
    }
    void setPendingRequestKind(int kind) { w->m_pendingRequestKind = kind; }
    // A newer receiver's session without its messenger (the gallery's states).
    void setQuesselPro(bool quesselPro) { w->m_isQuesselPro = quesselPro; }
    // A mirroring session as the window would hold it (not started).
    void setSession(desktop_rtsp *session) { w->m_rtsp = session; }
    desktop_rtsp *session() const { return w->m_rtsp; }
    // Says goodbye to an older receiver at address, as the Disconnect button does.
    void sayGoodbyeTo(const QString &address)
    {
        // startSayByebyeThread() takes no argument, so the address has to be in place before the
        // call.
        w->m_sayByebyeIp = address;
        w->startSayByebyeThread();
    }
    // The pointer is tested first because there may be no goodbye thread yet.
    bool goodbyeRunning() const { return w->m_sayByebyeThread && w->m_sayByebyeThread->isRunning(); }
    void setByInput(bool byInput) { w->m_byInput = byInput; }
    void setShareFileChooser(std::function<QUrl(QWidget *)> chooser) { w->m_chooseShareFile = std::move(chooser); }
    ShareItemsErrorToastDialog *shareItemsErrorToast() const { return w->m_shareItemsErrorToast; }

    SettingsMenuWidget *settingsMenu() const { return w->m_settingsMenu; }

private:
    CorvaneMainWindow *w;
};
