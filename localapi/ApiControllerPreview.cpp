// The preview of a receiver's screen that the local control API opens: its four commands and
// the receiver's rotation passed on to it.
#include "ApiController.h"

#include "QsLog.h"
#include "TextChecks.h"
#include "desktop_preview_v2.h"

#include <QIcon>

namespace {
// The last title a client gave; kept even while no preview window exists.
QString gTVMirrorTitle;

// When the key is refused, *text stays untouched and false tells the caller to drop the command.
bool givenText(const QVariantMap &command, const QString &key, QString *text)
{
    if (!ApiCommands::isGiven(command, key))
        return false;
    *text = command.value(key).toString();
    return true;
}
} // namespace

QString ApiController::lastTVMirrorTitle()
{
    return gTVMirrorTitle;
}

// The four preview commands send no reply; a bad address shows only in the log. The window itself
// is handled in startTVMirror.
void ApiController::dealStartTVMirror(const QVariantMap &command)
{
    QString address;
    if (!givenText(command, QStringLiteral("IP"), &address))
        return;
    QLOG_DEBUG() << "start TVMirror " << address;
    if (ApiCommands::breaksLines(address) || !isIPv4Address(address)) {
        QLOG_DEBUG() << "start TVMirror ip is not format !";
        return;
    }
    emit signalStartTVMirror(address);
    QLOG_DEBUG() << "ApiController::dealStartTVMirror" << " over";
}

void ApiController::dealStopTVMirror(const QVariantMap &)
{
    emit signalStopTVMirror();
    QLOG_DEBUG() << "ApiController::dealStopTVMirror" << " over";
}

void ApiController::dealSetTVMirrorTitle(const QVariantMap &command)
{
    QLOG_DEBUG() << "ApiController::dealSetTVMirrorTitle";
    QString title;
    if (!givenText(command, QStringLiteral("title"), &title))
        return;
    QLOG_DEBUG() << "ApiController::dealSetTVMirrorTitle" << title;
    if (m_preview)
        m_preview->setWindowTitle(title);
    // Kept whether or not a window exists, because startTVMirror gives it to a window it creates
    // later.
    gTVMirrorTitle = title;
}

void ApiController::dealSetTVMirrorIcon(const QVariantMap &command)
{
    QLOG_DEBUG() << "ApiController::dealSetTVMirrorIcon";
    QString icon;
    if (!givenText(command, QStringLiteral("icon"), &icon))
        return;
    QLOG_DEBUG() << "ApiController::dealSetTVMirrorIcon" << icon;
    // Unlike the title, the icon is not remembered: without a window the command changes nothing.
    if (m_preview)
        m_preview->setWindowIcon(QIcon(icon));
}

void ApiController::startTVMirror(QString address)
{
    QLOG_DEBUG() << "ApiController::startTVMirror" << address;
    // A second start ends the running preview but reuses its window, so the title and icon set on
    // it need not be set again.
    if (m_preview && m_preview->isPreviewStarted())
        m_preview->stopPreview();
    if (!m_preview) {
        QLOG_DEBUG() << "ApiController::startTVMirror" << " new preview v2";
        m_preview = new desktop_preview_v2(nullptr);
        // A title given before the window existed is its title.
        if (!gTVMirrorTitle.isEmpty())
            m_preview->setWindowTitle(gTVMirrorTitle);
    }
    m_preview->startPreview(address, QString());
}

void ApiController::stopTVMirror()
{
    if (!m_preview) {
        QLOG_DEBUG() << "ApiController::stopTVMirror" << "the preview is not ini";
        return;
    }
    // Only the preview stops; the window object stays for the next start.
    if (m_preview->isPreviewStarted())
        m_preview->stopPreview();
    QLOG_DEBUG() << "ApiController::stopTVMirror" << " over";
}

void ApiController::dealRotation(qint16 rotation)
{
    // Receives the value of receiver code 11. Repeats are dropped: after resetServerInfo has put 0
    // here, a report of 0 does nothing, while 1 is stored and passed to a started preview.
    if (rotation == m_rotation)
        return;
    m_rotation = rotation;
    if (m_preview && m_preview->isPreviewStarted())
        m_preview->resetServerRotation(rotation);
}
