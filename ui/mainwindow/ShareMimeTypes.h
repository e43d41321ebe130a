#pragma once

#include <QString>

// The MIME type announced to the receiver for a shared file with this suffix (without the
// dot, any case); empty when the suffix is unknown.
QString mimeTypeForExtension(const QString &suffix);
