// The updater's offer and progress dialogs and the hot-key dialogs, as a caller would bring
// them up.
#include "DialogGetShorCut.h"
#include "DialogShortcut.h"
#include "Gallery.h"
#include "UpdateMessageDialog.h"
#include "UpdateProgressDialog.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>

// Feeds the update and hot-key dialogs the calls and events they would get in use, with fixed
// values, so a picture does not depend on a real download or key press. The progress scenes keep
// the order of a download: start, bytes received, then the file check or an error. Each scene
// builds a new dialog, so no progress carries over from one to the next.
GALLERY_SCENE("dormant/update-offer")
{
    // The adjacent literals join into one JSON object, with versionCode as a string but code as a
    // number.
    auto *dialog = new UpdateMessageDialog(nullptr);
    // Release notes as the update service sends them: percent-encoded UTF-8, here rich text.
    dialog->Slot_EventNewVersion(
        "{\"code\":0,\"needUpdate\":true,\"versionCode\":\"130\",\"updateInfo\":\""
        "%3Cb%3EVersion%201.3.0%3C%2Fb%3E%3Cul%3E%3Cli%3EFaster%20screen%20capture%3C%2Fli%3E"
        "%3Cli%3ESound%20follows%20the%20picture%20more%20closely%3C%2Fli%3E%3Cli%3E%E4%BF%AE%E5%A4%8D"
        "%E8%8B%A5%E5%B9%B2%E9%97%AE%E9%A2%98%3C%2Fli%3E%3C%2Ful%3E\"}");
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/update-progress")
{
    auto *dialog = new UpdateProgressDialog(nullptr);
    dialog->EventDownloadStart();
    // 3.5 of 12 MiB, which is about 29 percent.
    dialog->EventDownloadProgress(3670016, 12582912);
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/update-progress-unknown-length")
{
    auto *dialog = new UpdateProgressDialog(nullptr);
    dialog->EventDownloadStart();
    // About 5.1 MiB received with a total of -1, the value Qt's download progress uses for an
    // unknown size, so no percentage can be worked out.
    dialog->EventDownloadProgress(5347737, -1);
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/update-check-failed")
{
    auto *dialog = new UpdateProgressDialog(nullptr);
    dialog->EventDownloadStart();
    // Received equals total, so the download is complete before the check begins.
    dialog->EventDownloadProgress(12582912, 12582912);
    dialog->EventCheckingFile();
    dialog->EventCheckingFileFailed();
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/update-download-error")
{
    auto *dialog = new UpdateProgressDialog(nullptr);
    dialog->EventDownloadStart();
    // Stops at 1 of 12 MiB, about 8 percent, so the error arrives partway.
    dialog->EventDownloadProgress(1048576, 12582912);
    dialog->EventDownloadError();
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/hot-keys")
{
    shot.addWindow(new DialogShortcut(nullptr));
}

GALLERY_SCENE("dormant/hot-key-capture")
{
    auto *dialog = new DialogGetShorCut(nullptr);
    dialog->setCurrentKey(QStringLiteral("Ctrl+P"));
    // Ctrl+Shift+K differs from the Ctrl+P set before, so the picture tells the new combination
    // from the current one. No release follows, which leaves the dialog as it is while the keys
    // are down.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendEvent(dialog, &press);
    shot.addWindow(dialog);
}
