/*
 * Translates between the command names of a JSON line and the Command values used for dispatch,
 * and tests the values and texts that come with them.
 */
#include "ApiCommands.h"

namespace ApiCommands {

const QStringList &names()
{
    // A name's position is its Command value, so this list and the enum must change together and
    // keep the same order.
    static const QStringList table {
        QStringLiteral("startShareScreen"),
        QStringLiteral("stopShareScreen"),
        QStringLiteral("startTVMirror"),
        QStringLiteral("stopTVMirror"),
        QStringLiteral("stopRunning"),
        QStringLiteral("getShareScreenState"),
        QStringLiteral("setShareScreenTouchable"),
        QStringLiteral("setTVMirrorTitle"),
        QStringLiteral("setTVMirrorIcon"),
        QStringLiteral("getDeviceList"),
        QStringLiteral("connectDevice"),
        QStringLiteral("disconnectDevice"),
        QStringLiteral("checkPassword"),
        QStringLiteral("startControlServer"),
        QStringLiteral("stopControlServer"),
        QStringLiteral("controlServerRequestCast"),
        QStringLiteral("setShareScreenVolume"),
        QStringLiteral("pauseShareScreen"),
        QStringLiteral("resumeShareScreen"),
        QStringLiteral("setClientName"),
        QStringLiteral("getClientName"),
        QStringLiteral("controlServerCancelFullScreen"),
    };
    return table;
}

// Walks the table rather than the object, which fixes the order: an object holding
// "stopShareScreen" and then "startShareScreen" yields StartShareScreen (0) before StopShareScreen
// (1).
QList<Command> commandsIn(const QJsonObject &object, const QStringList &table)
{
    QList<Command> commands;
    for (int index = 0; index < table.size(); ++index) {
        const auto found = object.constFind(table.at(index));
        // The position is looked up in names() again because a caller's table may be shorter or
        // ordered differently, and its index would then not be the Command value.
        if (found != object.constEnd() && !found->isNull())
            commands.append(Command(names().indexOf(table.at(index))));
    }
    return commands;
}

bool breaksLines(const QString &text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')) || text.contains(QChar(0));
}

bool isGiven(const QVariantMap &command, const QString &key)
{
    const auto found = command.constFind(key);
    // A JSON null can arrive as a variant of type Nullptr, so the type is tested besides isNull().
    return found != command.constEnd() && !found->isNull() && found->userType() != QMetaType::Nullptr;
}

} // namespace ApiCommands
