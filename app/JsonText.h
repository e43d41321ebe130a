#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace corvane {

// Reads JSON that came from outside. A document that names one key twice in one object is
// refused as unusable (error IllegalValue at the repeated key): the toolkit's parser leaks
// memory on some such documents, so a peer repeating keys could grow us without limit.
QJsonDocument readJson(const QByteArray &text, QJsonParseError *error);

} // namespace corvane
