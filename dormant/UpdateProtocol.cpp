/*
 * Translates between the program's values and the update service's format. One function builds the
 * form for the request; the others read single fields from the parsed answer and turn absent or
 * unfit values into defaults instead of reporting errors.
 */
#include "UpdateProtocol.h"

#include <QJsonObject>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

namespace {

// The value of the hexadecimal digit at index, -1 when there is none.
int hexValue(const QByteArray &bytes, int index)
{
    // Lets the decoder look past the end of the text, as with a "%" in last place.
    if (index >= bytes.size())
        return -1;
    const char c = bytes.at(index);
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

QByteArray updateCheckForm(const QString &appKey, const QString &versionCode, const QString &macAddress)
{
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("app_key"), appKey);
    form.addQueryItem(QStringLiteral("version_code"), versionCode);
    // aa:bb:cc:00:11:22 is sent as AABBCC001122.
    form.addQueryItem(QStringLiteral("mac_address"), macAddress.toUpper().remove(QLatin1Char(':')));
    return form.query(QUrl::FullyEncoded).toUtf8();
}

int answerCode(const QJsonObject &answer)
{
    // Going through QVariant lets 5 and "5" both read as 5; a plain toInt() on the JSON value
    // would turn the text into 0.
    return answer.value(QStringLiteral("code")).toVariant().toInt();
}

int answerVersionCode(const QJsonObject &answer)
{
    return answer.value(QStringLiteral("versionCode")).toString().toInt(nullptr, 10);
}

QString decodeUpdateInfo(const QString &encoded)
{
    const QByteArray bytes = encoded.toUtf8();
    QByteArray decoded;
    decoded.reserve(bytes.size());
    for (int i = 0; i < bytes.size(); ++i) {
        // A "%" counts as an escape only with two digits behind it: "100%25" becomes "100%", while
        // "50%" and "%4x" pass unchanged.
        const int high = bytes.at(i) == '%' ? hexValue(bytes, i + 1) : -1;
        const int low = high >= 0 ? hexValue(bytes, i + 2) : -1;
        if (low >= 0) {
            decoded.append(char(high * 16 + low));
            i += 2;
        } else {
            decoded.append(bytes.at(i));
        }
    }
    // Converted once at the end, because one UTF-8 character can be spread over several escapes.
    return QString::fromUtf8(decoded);
}
