#pragma once

#include <QString>

// A receiver as the password dialogs know it: its name, its dotted IPv4 address and its
// feature word in hexadecimal.
struct ReceiverEntry {
    QString name;
    QString ip;
    QString features;

    // Bit 6 of the feature word; a word that is not hexadecimal within 32 signed bits reads as 0.
    bool needsPassword() const;
};
