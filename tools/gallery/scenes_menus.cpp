// The device list and the device-name dialog.
#include "CorvaneDeviceListView.h"
#include "DeviceItemWidget.h"
#include "DeviceNameMenuDialog.h"
#include "Gallery.h"
#include "HistoryConnectDataHelper.h"
#include "Scale.h"
#include "Settings.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Draws the device list and the device-name dialog from made-up receivers and a made-up history. A
// list scene first sets the history in the shared helper, then builds the page, because the helper
// outlives a scene and would otherwise still hold the previous one's entries. Names are read as
// UTF-8, since one is Chinese, while addresses and ids are plain Latin-1.
receiver_device receiver(const char *name, const char *ip, const char *id)
{
    return { QString::fromUtf8(name), QString::fromLatin1(ip), QString::fromLatin1(id), QStringLiteral("SN") };
}

// The device page of the main window: the list on white, as tall as its rows.
CorvaneDeviceListView *addDevicePage(GalleryShot &shot, const QList<receiver_device> &found)
{
    auto *page = new QWidget;
    page->setStyleSheet(QStringLiteral("background-color: rgb(255, 255, 255);"));
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *list = new CorvaneDeviceListView(page);
    list->setFrameShape(QFrame::NoFrame);
    layout->addWidget(list);
    list->updateAvailableDevices(found);
    // Sized after the update, when count() covers the new rows. With 9 rows at a scale of 1 the
    // height is 9 * 53 + 2 = 479.
    page->resize(Scale::size(455), list->count() * Scale::size(53) + 2);
    shot.addWindow(page);
    return list;
}

// The presenter clicked the row: its spinner turns while the connection is made.
void clickRow(CorvaneDeviceListView *list, int row)
{
    // The row must exist and carry a widget, as the results are used unchecked. Events go straight
    // to widget_main, so (10, 10) is measured from its corner.
    QWidget *main = list->itemWidget(list->item(row))->findChild<QWidget *>(QStringLiteral("widget_main"));
    for (QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(main, &event);
    }
}

const QList<receiver_device> kFound {
    receiver("Meeting Room 3", "192.168.10.23", "3C:2A:01"),
    receiver("会议室 A", "192.168.10.31", "3C:2A:02"),
    receiver("Classroom 204", "192.168.10.44", "3C:2A:03"),
    receiver("Lobby Display", "192.168.10.52", "3C:2A:04"),
    receiver("Training Lab", "192.168.10.60", "3C:2A:05"),
};

// Entries are separated by ^ and their fields by &, in the order id, address, name and a number.
// The ids equal those of the first two in kFound, so these receivers are both remembered and
// found.
void rememberFirstTwo()
{
    // In memory only: the gallery's settings need not hold it.
    HistoryConnectDataHelper::instance()->parseHistoryText(
        QStringLiteral("3C:2A:01&192.168.10.23&Meeting Room 3&1700000000000^3C:2A:02&192.168.10.31&A&1700000000001"));
}

DeviceNameMenuDialog *addDeviceNameDialog(GalleryShot &shot)
{
    saveClientName(QStringLiteral("Lab PC 7"));
    auto *dialog = new DeviceNameMenuDialog(nullptr);
    // Shown here already, because the editing scene activates the dialog and focuses its field
    // afterwards.
    dialog->show();
    shot.addWindow(dialog);
    return dialog;
}

// The lambda is called at once, so the scenes are registered during static initialisation, before
// main; the bool exists only to trigger that. The scene bodies run later, when kFound is ready.
const bool g_registered = [] {
    registerGalleryScene("menus/receiver-list", [](GalleryShot &shot) {
        rememberFirstTwo();
        addDevicePage(shot, kFound);
        shot.settleMs = 500; // the section spinner turns
    });
    registerGalleryScene("menus/receiver-list-connecting", [](GalleryShot &shot) {
        rememberFirstTwo();
        CorvaneDeviceListView *list = addDevicePage(shot, kFound);
        // Rows count from 0 over every item of the list, so this is the sixth item.
        clickRow(list, 5); // the second available receiver
        shot.settleMs = 500;
    });
    registerGalleryScene("menus/receiver-list-first-run", [](GalleryShot &shot) {
        HistoryConnectDataHelper::instance()->parseHistoryText(QString());
        // mid(2) drops the two receivers the other scenes remember and leaves three.
        addDevicePage(shot, kFound.mid(2));
        shot.settleMs = 500;
    });
    registerGalleryScene("menus/device-name", [](GalleryShot &shot) { addDeviceNameDialog(shot); });
    registerGalleryScene("menus/device-name-editing", [](GalleryShot &shot) {
        DeviceNameMenuDialog *dialog = addDeviceNameDialog(shot);
        auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit_name"));
        dialog->activateWindow();
        // Focus comes before the text; setText then leaves the cursor at its end with nothing
        // selected, as after typing.
        field->setFocus();
        field->setText(QStringLiteral("Lab PC 7 - Room B"));
    });
    return true;
}();

} // namespace
