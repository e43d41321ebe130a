// The local control API's one window: the port-conflict dialog, on both of its pages.
#include "DialogCheckPort.h"
#include "Gallery.h"

#include <QStackedWidget>

namespace {

DialogCheckPort *portDialog(const char *page)
{
    auto *dialog = new DialogCheckPort(nullptr);
    auto *pages = dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    pages->setCurrentWidget(pages->findChild<QWidget *>(QLatin1String(page)));
    return dialog;
}

} // namespace

GALLERY_SCENE("localapi/port-conflict")
{
    shot.addWindow(portDialog("page_close_sever"));
}

GALLERY_SCENE("localapi/port-waiting")
{
    shot.addWindow(portDialog("page_check_port"));
}
