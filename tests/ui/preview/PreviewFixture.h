#pragma once

#include "BoxCommandChannel.h"
#include "BoxPicturePull.h"
#include "BoxScreenCapture.h"
#include "LogCapture.h"
#include "MoveThrottle.h"
#include "ReceiverBox.h"
#include "TestEnv.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

// The scripted box with what the preview windows talk to (command channel, picture pull,
// web server), and what the tests expect on its command channel.
namespace preview_fixture {

inline const QString kLocalIp = QStringLiteral("127.0.0.9");

inline std::unique_ptr<ReceiverBox> makeBox(const QString &address = QStringLiteral("127.0.0.2"))
{
    auto box = std::make_unique<ReceiverBox>(QHostAddress(address));
    box->commandChannel().listen();
    box->picturePull();
    box->screenCapture()->listen();
    return box;
}

inline QPushButton *button(QWidget *parent, const char *name)
{
    auto *found = parent->findChild<QPushButton *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

inline QWidget *picture(QWidget *window)
{
    return window->findChild<QWidget *>(QStringLiteral("imageLabel"));
}

// The process-wide touch-move throttle drops the first move it ever sees; tests that
// count moves start it before their first one.
inline void startMoveThrottle()
{
    MoveThrottle::processWide().admit(MoveThrottle::clockMs());
}

inline QByteArray touch(char phase, const QSize &view, const QPoint &at)
{
    return QByteArray("MIRRORTOUCHEVENT\r\n") + phase + "\r\n{" + QByteArray::number(at.x() * 1280 / view.width())
        + ',' + QByteArray::number(at.y() * 720 / view.height()) + "}\r\n";
}

inline QByteArray paint(char phase, const QSize &view, const QPoint &at)
{
    return QByteArray("PAINT_MSG\r\n") + phase + ' ' + QByteArray::number(at.x() * 1280 / view.width()) + ' '
        + QByteArray::number(at.y() * 720 / view.height()) + "\r\n\r\n";
}

} // namespace preview_fixture
