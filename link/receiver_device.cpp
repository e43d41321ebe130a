/*
 * Registers both types under the spelling that signal signatures use.
 */
#include "receiver_device.h"

void registerReceiverDeviceTypes()
{
    qRegisterMetaType<receiver_device>("receiver_device");
    qRegisterMetaType<QList<receiver_device>>("QList<receiver_device>");
}
