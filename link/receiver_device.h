#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

// One receiver as discovered or listed.
struct receiver_device {
    QString name;
    QString ip;
    QString mac;
    QString sn;

    bool operator==(const receiver_device &other) const
    {
        return name == other.name && ip == other.ip && mac == other.mac && sn == other.sn;
    }
};

Q_DECLARE_METATYPE(receiver_device)
Q_DECLARE_METATYPE(QList<receiver_device>)

// Makes the record and its list known to queued connections (idempotent).
void registerReceiverDeviceTypes();
