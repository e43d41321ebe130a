#pragma once

#include "receiver_device.h"

#include <QByteArray>
#include <QString>

class QHostAddress;

// The discovery exchange on UDP 48689: one fixed query, and the receivers' text answers.
namespace DiscoveryCodec {

constexpr quint16 kPort = 48689;
constexpr int kQuerySize = 50;

QByteArray query();

enum class AnswerResult {
    Record, // a receiver record was filled
    Ignored, // not an answer (the query itself, a foreign datagram, too few fields)
    Malformed, // looked like an answer but its identifier field is unreadable
};

// Pure: reads one datagram as sent from senderIp (already plain dotted text).
AnswerResult parseAnswer(const QByteArray &datagram, const QString &senderIp, receiver_device *record);

// The sender address as dotted IPv4 text, also for an IPv4 address mapped into IPv6.
QString plainSenderIp(const QHostAddress &sender);

} // namespace DiscoveryCodec
