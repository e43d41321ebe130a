/*
 * Reads a receiver's JSON answer into plain text fields and, as a separate step, turns the
 * hexadecimal feature text into flags.
 */
#include "ServerInfo.h"

#include "JsonText.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace {

QString textOf(const QJsonValue &value)
{
    // A JSON number is no string, so it goes through QVariant: an id sent as 12 becomes the text
    // 12.
    QString text = value.isString() ? value.toString() : value.toVariant().toString();
    text.remove(QLatin1Char('"'));
    return text;
}

} // namespace

bool ServerInfo::parse(const QByteArray &answer, ServerInfo *info)
{
    QJsonParseError error;
    const QJsonDocument document = corvane::readJson(answer, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    const QJsonObject object = document.object();
    if (!object.contains(QLatin1String("name")) || !object.contains(QLatin1String("feature")))
        return false;
    // Written only after both required keys are found, so a false return leaves info as it was.
    info->name = textOf(object.value(QLatin1String("name")));
    info->feature = textOf(object.value(QLatin1String("feature")));
    info->hasMac = object.contains(QLatin1String("id"));
    info->mac = info->hasMac ? textOf(object.value(QLatin1String("id"))) : QString();
    return true;
}

FeatureFlags FeatureFlags::fromText(const QString &feature)
{
    const qint32 bits = feature.toInt(nullptr, 16);
    FeatureFlags flags;
    // The text 200240, for example, sets havePassword, isWindows and isPreviewV2.
    flags.havePassword = bits & 0x40;
    flags.isWindows = bits & 0x200;
    flags.isQuesselPro = bits & 0x100000;
    flags.isPreviewV2 = bits & 0x200000;
    return flags;
}
