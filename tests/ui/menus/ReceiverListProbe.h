#pragma once

#include "CorvaneDeviceListView.h"
#include "DeviceHistoryItemWidget.h"
#include "DeviceNormalItemWidget.h"
#include "DeviceTitleItemWidget.h"
#include "DiscoveryCodec.h"
#include "HistoryConnectDataHelper.h"
#include "Settings.h"

#include <QLabel>
#include <QStringList>

// What the receiver list tests read and feed: the rows as the presenter sees them, the
// batches as discovery hands them over, the history as it is stored.
namespace ReceiverListProbe {

// "[My devices]", "*name" (history row), "name" (available row), "[Available devices]".
inline QStringList rows(const CorvaneDeviceListView &list)
{
    QStringList out;
    for (int i = 0; i < list.count(); ++i) {
        QWidget *row = list.itemWidget(list.item(i));
        if (auto *title = qobject_cast<DeviceTitleItemWidget *>(row))
            out << QStringLiteral("[%1]").arg(title->findChild<QLabel *>(QStringLiteral("label_title"))->text());
        else if (auto *history = qobject_cast<DeviceHistoryItemWidget *>(row))
            out << QLatin1Char('*') + history->device().name;
        else if (auto *available = qobject_cast<DeviceNormalItemWidget *>(row))
            out << available->device().name;
        else
            out << QStringLiteral("<no widget>");
    }
    return out;
}

// One discovery answer of a receiver, as a box sends it.
inline QByteArray answer(const QString &name, const QString &id, const QString &sn = QStringLiteral("SN"))
{
    return QStringLiteral("Zorvinbox:%1:1:2:3:sn=%2:id=%3").arg(name, sn, id).toUtf8();
}

// The batch discovery builds from answers that arrived from one address.
inline QList<receiver_device> batch(const QList<QByteArray> &answers, const QString &ip = QStringLiteral("10.0.0.7"))
{
    QList<receiver_device> out;
    for (const QByteArray &datagram : answers) {
        receiver_device device;
        if (DiscoveryCodec::parseAnswer(datagram, ip, &device) == DiscoveryCodec::AnswerResult::Record)
            out << device;
    }
    return out;
}

inline receiver_device device(const QString &name, const QString &id, const QString &ip = QStringLiteral("10.0.0.7"))
{
    return batch({ answer(name, id) }, ip).first();
}

// Makes the history hold exactly these identifiers, as read at start-up.
inline void setHistory(const QStringList &ids)
{
    QStringList parts;
    for (const QString &id : ids)
        parts << QStringLiteral("%1&10.0.0.1&History %1&1").arg(id);
    saveSetting(QStringLiteral("/other/historyConnectData"), parts.join(QLatin1Char('^')));
    HistoryConnectDataHelper::instance()->reloadHistory();
}

} // namespace ReceiverListProbe
