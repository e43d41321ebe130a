/*
 * Reads the password requirement from the feature word by handing it to isFeatureBit6Set.
 */
#include "ReceiverEntry.h"

#include "TextChecks.h"

bool ReceiverEntry::needsPassword() const
{
    return isFeatureBit6Set(features);
}
