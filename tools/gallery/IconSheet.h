#pragma once

#include <QImage>
#include <QString>

// A contact sheet of every picture under a resource folder: each drawn over a
// checkerboard (so transparency shows) with its file name below.
QImage renderIconSheet(const QString &resourceFolder);
