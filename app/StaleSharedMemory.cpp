#include "StaleSharedMemory.h"

#include <QSharedMemory>

void removeStaleSharedMemory(const QString &key)
{
    QSharedMemory probe(key);
    if (probe.attach())
        probe.detach();
}
