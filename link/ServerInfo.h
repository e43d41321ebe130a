#pragma once

#include <QByteArray>
#include <QString>

// A receiver's answer to "getServerInfo": one JSON object with "name", "feature" (the
// feature flags as hexadecimal text) and optionally "id".
struct ServerInfo {
    QString name;
    QString feature;
    QString mac;
    bool hasMac = false;

    // Pure: false unless the bytes are a JSON object holding "name" and "feature".
    static bool parse(const QByteArray &answer, ServerInfo *info);
};

// The flags of a feature text (signed 32-bit, base 16; no flag when it does not convert).
struct FeatureFlags {
    bool havePassword = false; // bit 6
    bool isWindows = false; // bit 9
    bool isQuesselPro = false; // bit 20
    bool isPreviewV2 = false; // bit 21

    static FeatureFlags fromText(const QString &feature);
};
