#pragma once

#include <QString>
#include <QStringList>

class ToastDialog;

// Every toast dialog by class name, built parentless as the main window builds them.
QStringList allToastNames();
ToastDialog *makeToast(const QString &className);
