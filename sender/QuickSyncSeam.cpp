/*
 * Hides QSVEncoder behind IScreenEncoder; only a probe answer of exactly 1 counts as usable.
 */
#include "QuickSyncSeam.h"

#include "QSVEncoder.h"

bool quickSyncProbe()
{
    return isQuickSyncUsable() == 1;
}

IScreenEncoder *createQuickSyncEncoder()
{
    return new QSVEncoder;
}
