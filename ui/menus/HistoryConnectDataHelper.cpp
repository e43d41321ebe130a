/*
 * Keeps the remembered receivers in a list and mirrors that list to one settings text. The
 * constructor reads the text once; after that each addition or removal changes the list first and
 * then writes the whole text again. Records are joined by "^" and their fields by "&", in the
 * order identifier, address, name, time, so list2String and parseHistoryText must change together.
 */
#include "HistoryConnectDataHelper.h"

#include "QsLog.h"
#include "Settings.h"

#include <QDateTime>
#include <QMutex>
#include <QStringList>

namespace {

const QString kHistoryKey = QStringLiteral("/other/historyConnectData");
const QChar kFieldSeparator = QLatin1Char('&');
const QChar kRecordSeparator = QLatin1Char('^');

// Names come from the network and may hold the separators. They are written as %26 and
// %5E, and "%" itself as %25, so every field comes back whole; reading decodes only these
// three sequences, so texts written before escaping read as they always did.
QString escapeField(QString field)
{
    // The percent sign has to go first: replaced last, it would turn the "%26" made for a
    // separator into "%2526". The name "A&B%" becomes "A%26B%25".
    return field.replace(QLatin1Char('%'), QLatin1String("%25"))
        .replace(kFieldSeparator, QLatin1String("%26"))
        .replace(kRecordSeparator, QLatin1String("%5E"));
}

QString unescapeField(const QString &field)
{
    QString out;
    out.reserve(field.size());
    for (int i = 0; i < field.size(); ++i) {
        // A code needs two characters after the percent sign, so an ending such as "50%" or "50%2"
        // is copied as it stands.
        if (field.at(i) == QLatin1Char('%') && i + 2 < field.size()) {
            const QString code = field.mid(i + 1, 2).toUpper();
            QChar decoded;
            if (code == QLatin1String("25"))
                decoded = QLatin1Char('%');
            else if (code == QLatin1String("26"))
                decoded = kFieldSeparator;
            else if (code == QLatin1String("5E"))
                decoded = kRecordSeparator;
            // Still null when the code is none of the three; the percent sign is then copied like
            // other text, and "%41" stays "%41".
            if (!decoded.isNull()) {
                out.append(decoded);
                // Steps over the two digits, and the loop over the percent sign. Decoded text is
                // not scanned again, so "%2526" gives "%26" and not "&".
                i += 2;
                continue;
            }
        }
        out.append(field.at(i));
    }
    return out;
}

} // namespace

HistoryConnectDataHelper *HistoryConnectDataHelper::instance()
{
    static QMutex mutex;
    static HistoryConnectDataHelper *store = nullptr;
    if (!store) {
        QMutexLocker locker(&mutex);
        if (!store)
            store = new HistoryConnectDataHelper;
    }
    return store;
}

HistoryConnectDataHelper::HistoryConnectDataHelper()
{
    parseHistoryText(loadHistoryText());
}

void HistoryConnectDataHelper::addHistoryDevice(const QString &mac, const QString &ip, const QString &name)
{
    HistoryRecord record;
    record.mac = mac;
    record.ip = ip;
    record.name = name;
    record.time = QDateTime::currentDateTime().toMSecsSinceEpoch();
    // Removing before appending moves a known receiver to the end and keeps it from taking two of
    // the places.
    removeAll(mac);
    m_records.append(record);
    // With ten other receivers stored, the append makes eleven and the first, the oldest, goes.
    if (m_records.size() > kMaxRecords)
        m_records.removeFirst();
    saveHistoryText(list2String());
}

void HistoryConnectDataHelper::removeHistoryDevice(const QString &mac, const QString &, const QString &)
{
    removeAll(mac);
    saveHistoryText(list2String());
}

bool HistoryConnectDataHelper::isInHistory(const QString &mac) const
{
    // An empty identifier counts as unknown, even if a record without one is stored.
    if (mac.isEmpty())
        return false;
    for (const HistoryRecord &record : m_records)
        if (record.mac == mac)
            return true;
    return false;
}

QString HistoryConnectDataHelper::list2String() const
{
    QStringList parts;
    for (const HistoryRecord &record : m_records)
        parts << QStringList { escapeField(record.mac), escapeField(record.ip), escapeField(record.name),
                               QString::number(record.time) }
                     .join(kFieldSeparator);
    const QString text = parts.join(kRecordSeparator);
    QLOG_DEBUG() << "HistoryConnectDataHelper::list2String"
                 << " string:" << text;
    return text;
}

QString HistoryConnectDataHelper::loadHistoryText() const
{
    return readSetting(kHistoryKey);
}

void HistoryConnectDataHelper::saveHistoryText(const QString &text) const
{
    saveSetting(kHistoryKey, text);
}

void HistoryConnectDataHelper::parseHistoryText(const QString &text)
{
    m_records.clear();
    if (text.isEmpty())
        return;
    // Empty parts are kept so that fields hold their places: "m&i&&5" is a record with an empty
    // name, not one with three fields.
    const QStringList parts = text.split(kRecordSeparator, Qt::KeepEmptyParts);
    for (const QString &part : parts) {
        const QStringList fields = part.split(kFieldSeparator, Qt::KeepEmptyParts);
        // A record with too few fields is dropped alone and the rest are still read; fields past
        // the fourth are ignored.
        if (fields.size() < 4)
            continue;
        HistoryRecord record;
        record.mac = unescapeField(fields.at(0));
        record.ip = unescapeField(fields.at(1));
        record.name = unescapeField(fields.at(2));
        record.time = fields.at(3).toLongLong(); // 0 when it is not a number
        m_records.append(record);
    }
}

void HistoryConnectDataHelper::reloadHistory()
{
    parseHistoryText(loadHistoryText());
}

void HistoryConnectDataHelper::removeAll(const QString &mac)
{
    // The index moves on only when nothing was removed, because removeAt shifts the next record
    // into the same place.
    for (int i = 0; i < m_records.size();) {
        if (m_records.at(i).mac == mac)
            m_records.removeAt(i);
        else
            ++i;
    }
}
