#pragma once

#include "Messenger.h"

#include <QObject>
#include <QStringList>

// Receives the three signalCmd forms in the test's thread, as the main window would:
// "code", "code:value" or "code:text".
class MessengerCodeRecorder : public QObject {
public:
    explicit MessengerCodeRecorder(Messenger *messenger)
    {
        connect(messenger, qOverload<short>(&Messenger::signalCmd), this,
            [this](short code) { codes << QString::number(code); });
        connect(messenger, qOverload<short, short>(&Messenger::signalCmd), this,
            [this](short code, short value) { codes << QStringLiteral("%1:%2").arg(code).arg(value); });
        connect(messenger, qOverload<short, QString>(&Messenger::signalCmd), this,
            [this](short code, QString text) { codes << QStringLiteral("%1:%2").arg(code).arg(text); });
    }
    int count(const QString &code) const { return codes.count(code); }
    QStringList codes;
};
