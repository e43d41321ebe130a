#pragma once

#include <QImage>
#include <QString>

// A contact sheet of every picture under a resource folder and its subfolders: each drawn
// at its design size and at twice that, on the colour it is shown on (a checkerboard when
// the file names none), with its path and design size below.
QImage renderIconSheet(const QString &resourceFolder);
