#pragma once

#include <QList>
#include <QString>

// One remembered connection; the identifier is the key.
struct HistoryRecord {
    QString mac;
    QString name;
    QString ip;
    qint64 time = 0; // ms since the epoch
};

// The receivers this PC has connected to, newest last, at most 10 after each addition,
// mirrored to one text value of "settings.ini" ("/other/historyConnectData"). Used from
// the GUI thread only.
class HistoryConnectDataHelper {
public:
    static HistoryConnectDataHelper *instance();

    HistoryConnectDataHelper(const HistoryConnectDataHelper &) = delete;
    HistoryConnectDataHelper &operator=(const HistoryConnectDataHelper &) = delete;

    // Remembers a connection now; an older record of the same identifier goes.
    void addHistoryDevice(const QString &mac, const QString &ip, const QString &name);
    // Forgets every record of the identifier and writes the list, even when none was stored.
    void removeHistoryDevice(const QString &mac, const QString &ip, const QString &name);
    bool isInHistory(const QString &mac) const;

    QString list2String() const;
    QString loadHistoryText() const;
    void saveHistoryText(const QString &text) const;
    void parseHistoryText(const QString &text);
    void reloadHistory();

    const QList<HistoryRecord> &records() const { return m_records; }

    static constexpr int kMaxRecords = 10;

private:
    HistoryConnectDataHelper();

    void removeAll(const QString &mac);

    QList<HistoryRecord> m_records;
};
