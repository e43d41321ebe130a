#pragma once

#include <QByteArray>
#include <QString>

class QJsonObject;

// The update service's wire format: the check's form and the fields of its JSON answer.

// "app_key", "version_code" and "mac_address" (upper case, without colons), fully
// percent-encoded, as UTF-8 bytes.
QByteArray updateCheckForm(const QString &appKey, const QString &versionCode, const QString &macAddress);

// "code" as a number or a numeric text; 0 (success) when absent.
int answerCode(const QJsonObject &answer);
// "versionCode" as a text of decimal digits; a number, other text or no key read as 0.
int answerVersionCode(const QJsonObject &answer);
// "updateInfo": every "%" and two hexadecimal digits becomes that byte; the bytes are UTF-8.
QString decodeUpdateInfo(const QString &encoded);
