#include "QuickSyncSeam.h"

bool quickSyncProbe()
{
    return false;
}

IScreenEncoder *createQuickSyncEncoder()
{
    return nullptr;
}
