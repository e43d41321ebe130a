/*
 * Shares one heap record between handles by counting them: share() adds a handle, release() takes
 * one off and deletes the record with the last. The record's lock guards its count, time and
 * values, so handles in several threads may use one session. A single handle object has no lock of
 * its own.
 */
#include "HttpSession.h"

#include <QDateTime>
#include <QDebug>
#include <QReadWriteLock>
#include <QUuid>

struct HttpSessionRecord {
    QByteArray id; // written once, at creation; read without the lock
    qint64 lastUsed = 0;
    int shareCount = 0;
    QReadWriteLock lock;
    QMap<QByteArray, QVariant> values;
};

HttpSession::HttpSession(bool create)
{
    if (!create)
        return;
    record = new HttpSessionRecord;
    record->id = QUuid::createUuid().toByteArray();
    record->lastUsed = QDateTime::currentMSecsSinceEpoch();
    // Counts this handle; no lock is needed, as no other handle can reach the record yet.
    record->shareCount = 1;
}

HttpSession::HttpSession(const HttpSession &other)
    : record(other.record)
{
    share(record, false);
}

HttpSession &HttpSession::operator=(const HttpSession &other)
{
    HttpSessionRecord *old = record;
    // The new record is counted before the old one is released. In a self-assignment the count
    // goes 1, 2, 1; the other order would reach 0 and delete the record still in use. Assigning
    // also renews the last use, which copy construction does not.
    share(other.record, true);
    record = other.record;
    release(old);
    return *this;
}

HttpSession::~HttpSession()
{
    release(record);
}

void HttpSession::share(HttpSessionRecord *shared, bool touch)
{
    if (!shared)
        return;
    QWriteLocker lock(&shared->lock);
    ++shared->shareCount;
    if (touch)
        shared->lastUsed = QDateTime::currentMSecsSinceEpoch();
}

void HttpSession::release(HttpSessionRecord *shared)
{
    if (!shared)
        return;
    // Carried out of the block because the lock is part of the record and must be unlocked before
    // the delete. Just one thread can see the count reach 0.
    int remaining;
    {
        QWriteLocker lock(&shared->lock);
        remaining = --shared->shareCount;
    }
    if (remaining == 0) {
        qDebug("HttpSession: deleting data");
        delete shared;
    }
}

QByteArray HttpSession::sessionId() const
{
    return record ? record->id : QByteArray();
}

void HttpSession::setValue(const QByteArray &key, const QVariant &value)
{
    if (!record)
        return;
    QWriteLocker lock(&record->lock);
    record->values.insert(key, value);
}

void HttpSession::removeValue(const QByteArray &key)
{
    if (!record)
        return;
    QWriteLocker lock(&record->lock);
    record->values.remove(key);
}

QVariant HttpSession::value(const QByteArray &key) const
{
    if (!record)
        return QVariant();
    QReadLocker lock(&record->lock);
    // A missing key gives an invalid QVariant; hasValue() tells it from a stored invalid one.
    return record->values.value(key);
}

bool HttpSession::hasValue(const QByteArray &key) const
{
    if (!record)
        return false;
    QReadLocker lock(&record->lock);
    return record->values.contains(key);
}

QMap<QByteArray, QVariant> HttpSession::allValues() const
{
    if (!record)
        return {};
    QReadLocker lock(&record->lock);
    return record->values;
}

qint64 HttpSession::lastUsedTime() const
{
    if (!record)
        return 0;
    QReadLocker lock(&record->lock);
    return record->lastUsed;
}

void HttpSession::touch()
{
    if (!record)
        return;
    QWriteLocker lock(&record->lock);
    record->lastUsed = QDateTime::currentMSecsSinceEpoch();
}
