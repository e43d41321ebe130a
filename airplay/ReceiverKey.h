#pragma once

#include <QString>

// The mirror receiver's RSA private key (PKCS#1 PEM): setting "/airplay/receiver_key" in
// "settings.ini", whose default is the key built into the program.
QString defaultReceiverKeyPem();
QString readReceiverKeyPem();
