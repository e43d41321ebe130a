#pragma once

#include <QString>

// One password check with a receiver on its command channel, blocking (run it on a worker
// thread): 1 when the receiver accepts the password, -1 when it refuses it, does not answer
// within 4000 ms or cannot be reached within 4000 ms.
namespace ReceiverPasswordCheck {

constexpr int kConnectTimeoutMs = 4000;
constexpr int kAnswerTimeoutMs = 4000;

// A password holding CR, LF or NUL would end the request early and put lines of its own
// on the channel; such a password is never sent.
bool isSendable(const QString &password);

int run(const QString &ip, const QString &password);

} // namespace ReceiverPasswordCheck
