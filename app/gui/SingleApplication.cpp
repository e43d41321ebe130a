/*
 * Runs the instance check inside the application's constructor and forwards later questions and
 * messages to the private object, which reports back by invoking this object's signals.
 */
#include "SingleApplication.h"

#include "SingleApplicationPrivate.h"

#include <cstdlib>

SingleApplication::SingleApplication(int &argc, char **argv, bool allowSecondary, int options, int timeoutMs)
    : QApplication(argc, argv)
    , d(std::make_unique<SingleApplicationPrivate>(this, options, timeoutMs))
{
    if (!d->join(allowSecondary)) {
        // std::exit() does not unwind the stack, so the private object is destroyed by hand to
        // close its socket and detach from the block.
        d.reset();
        std::exit(0);
    }
}

SingleApplication::~SingleApplication() = default;

bool SingleApplication::isPrimary() const
{
    return d->isPrimary();
}

bool SingleApplication::isSecondary() const
{
    return !d->isPrimary();
}

quint32 SingleApplication::instanceIndex() const
{
    return d->instanceNumber();
}

bool SingleApplication::sendMessage(const QByteArray &message, int timeoutMs)
{
    return d->sendMessage(message, timeoutMs);
}
