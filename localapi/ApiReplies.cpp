/*
 * Builds the reply objects once, hands them out by reference so that changes stay in the table,
 * and turns a reply into one line of text.
 */
#include "ApiReplies.h"

#include <QJsonDocument>

ApiReplies::ApiReplies()
{
    const char *const names[] = {
        "replyShareScreenState", "replyGetDeviceList", "replyConnectDevice", "replyDisconnectDevice",
        "replyCheckPassword", "replyStopShareScreen", "replySetShareScreenTouchableJson", "replyStartShareScreen",
        "replyStartControlServer", "replyStopControlServer", "replyControlServerRequestCast",
        "replyShareScreenVolume", "replyResumeShareScreen", "replyPauseShareScreen", "replyControlServerState",
        "replyGetClientName", "replySetClientName", "replyControlServerCancelFullScreen",
    };
    for (const char *name : names)
        m_replies.insert(QLatin1String(name), QJsonObject { { QLatin1String(name), QStringLiteral("N") } });
    for (const char *fixed : { "replyDisconnectDevice", "replyStopShareScreen", "replyStopControlServer" })
        m_replies[QLatin1String(fixed)].insert(QStringLiteral("result"), 1);
}

QJsonObject &ApiReplies::operator[](const QString &name)
{
    // The check is compiled out in release builds, where an unknown name would get a new object
    // without its name key.
    Q_ASSERT(m_replies.contains(name));
    return m_replies[name];
}

QByteArray ApiReplies::line(const QJsonObject &reply)
{
    QByteArray bytes = QJsonDocument(reply).toJson(QJsonDocument::Indented);
    // Removes only layout: a line break inside a string value is already escaped as backslash and
    // n. An object with "a" set to 1 becomes {    "a": 1} and one line feed.
    bytes.replace('\n', QByteArray());
    return bytes + '\n';
}
