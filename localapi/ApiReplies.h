#pragma once

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>

// The reply objects of the local control API, one per reply name, built once: each holds its
// name with the value "N", the fixed replies also "result" 1. A reply changes only the keys it
// sets; every other key stays as the last reply left it.
class ApiReplies {
public:
    ApiReplies();

    // The reply of that name; it must be one of the known ones.
    QJsonObject &operator[](const QString &name);

    // The line a reply travels as: the indented JSON form (keys sorted, four blanks per level)
    // without its line breaks, and one line feed.
    static QByteArray line(const QJsonObject &reply);

private:
    QHash<QString, QJsonObject> m_replies;
};
