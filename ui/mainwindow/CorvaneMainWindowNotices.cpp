// Where the main window puts its notices: centred on the whole window (the translucent
// margin included), some shifted right a little.
#include "CorvaneMainWindow.h"

#include "MirrorDisableToastWidget.h"
#include "MirrorFileDisableToastWidget.h"
#include "ToastDialog.h"

void CorvaneMainWindow::moveNoticeCentred(QWidget *notice, double offsetDesign)
{
    const QRect window = geometry();
    const int x = int(window.x() + (window.width() - notice->width()) / 2 + offsetDesign * m_scale);
    const int y = window.y() + (window.height() - notice->height()) / 2;
    notice->move(x, y);
}

void CorvaneMainWindow::showToastCentred(ToastDialog *toast, double offsetDesign)
{
    moveNoticeCentred(toast, offsetDesign);
    toast->showToast();
}

// At most one of the two "disabled" notices shows at a time.
void CorvaneMainWindow::showMirrorDisabledNotice()
{
    m_fileDisableToast->hideToast();
    moveNoticeCentred(m_mirrorDisableToast, 8);
    m_mirrorDisableToast->showToast();
}

void CorvaneMainWindow::showFileDisabledNotice()
{
    m_mirrorDisableToast->hideToast();
    moveNoticeCentred(m_fileDisableToast, 8);
    m_fileDisableToast->showToast();
}
