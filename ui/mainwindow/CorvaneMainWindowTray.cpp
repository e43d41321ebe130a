// The tray icon and its menu.
#include "CorvaneMainWindow.h"

#include "QsLog.h"
#include "desktop_preview_control.h"

#include <QAction>
#include <QMenu>

void CorvaneMainWindow::initTrayIcon()
{
    // Both actions, the menu and the icon have this window as their Qt parent, which deletes them
    // with it. The menu only refers to the two actions.
    m_openAction = new QAction(tr("open"), this);
    m_exitAction = new QAction(tr("exit"), this);
    // These string-based connections are looked up by name at run time: a renamed slot still
    // compiles, but the menu entry then does nothing.
    connect(m_openAction, SIGNAL(triggered()), this, SLOT(restoreMainWindow()));
    connect(m_exitAction, SIGNAL(triggered()), this, SLOT(exitMainWindow()));
    m_trayMenu = new QMenu(this);
    m_trayMenu->addAction(m_openAction);
    m_trayMenu->addSeparator();
    m_trayMenu->addAction(m_exitAction);
    m_trayIcon = new QSystemTrayIcon(this);
    m_trayIcon->setContextMenu(m_trayMenu);
    m_trayIcon->setToolTip(tr("Corvane Cast"));
    m_trayIcon->setIcon(QIcon(QStringLiteral(":/res/res/vedizezuv/icon_logo.png")));
    connect(m_trayIcon, SIGNAL(activated(QSystemTrayIcon::ActivationReason)), this,
            SLOT(systemTrayIconActivated(QSystemTrayIcon::ActivationReason)));
    // Desktops without a notification area (and the test platforms) have no tray: the
    // icon then exists but is not shown, and the window alone carries the program.
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_trayIcon->setVisible(true);
    else
        QLOG_DEBUG() << "CorvaneMainWindow::initTrayIcon no system tray";
}

void CorvaneMainWindow::systemTrayIconActivated(QSystemTrayIcon::ActivationReason reason)
{
    // Where the desktop reports a double click as Trigger and then DoubleClick, the window ends up
    // visible either way: if shown, the first hides it and the second shows it again; if hidden,
    // the first shows it and the second finds nothing to do.
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        if (isVisible())
            hide();
        else
            showNormal();
        break;
    case QSystemTrayIcon::DoubleClick:
        if (!isVisible())
            showNormal();
        break;
    default:
        break;
    }
}

// While a preview runs, only the preview window is brought up and the main window stays as it is.
// A plain click on the icon does not look at the preview.
void CorvaneMainWindow::restoreMainWindow()
{
    if (m_activePreview && m_activePreview->isPreviewStarted())
        m_activePreview->showWindow();
    else
        showNormal();
}
