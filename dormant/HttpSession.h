#pragma once

#include <QByteArray>
#include <QMap>
#include <QVariant>

struct HttpSessionRecord;

// A cheap handle on one web client's session: every copy shares one record (id, time of
// last use, values), which lives as long as any handle refers to it. A blank handle refers
// to none; its reads give nothing and its writes do nothing.
class HttpSession {
public:
    // true: a new session with a fresh braced UUID as its id; false: a blank handle.
    explicit HttpSession(bool create = false);
    HttpSession(const HttpSession &other);
    HttpSession &operator=(const HttpSession &other);
    virtual ~HttpSession();

    QByteArray sessionId() const;
    bool isBlank() const { return record == nullptr; }

    void setValue(const QByteArray &key, const QVariant &value);
    void removeValue(const QByteArray &key);
    QVariant value(const QByteArray &key) const;
    bool hasValue(const QByteArray &key) const;
    QMap<QByteArray, QVariant> allValues() const;
    // Milliseconds since the Unix epoch; 0 for a blank handle.
    qint64 lastUsedTime() const;
    void touch();

private:
    static void share(HttpSessionRecord *record, bool touch);
    static void release(HttpSessionRecord *record);

    HttpSessionRecord *record = nullptr;
};
