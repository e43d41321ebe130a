// Sharing a file with the receiver: the presenter picks a file, the shared-file web server
// serves it and the receiver is told on its command channel where to fetch it
// (ShareItemsSender). Also the local HTTP server started with the window.
#include "CorvaneMainWindow.h"

#include "HttpListener.h"
#include "QsLog.h"
#include "StaticFileController.h"
#include "ui_CorvaneMainWindow.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QSettings>

namespace {

// Documents, pictures, sound and video, as one filter.
const char kShareFilter[] = "*.txt *.pdf *.c *.htm *.html *.doc *.docx *.xml *.xls *.xlsx *.ppt *.pptx "
                            "*.jpg *.gif *.bmp *.png *.jpeg "
                            "*.mp3 *.ra *.m4r *.ogg *.flac *.aac *.dts *.amr "
                            "*.flv *.f4v *.pmp *.3gp *.mov *.3gpp *.asf *.avi *.m4v *.mov *.mpe *.mpeg *.rmvb *.ts "
                            "*.tp *.m2ts *.wmv *.mp4 *.mkv";

} // namespace

QUrl CorvaneMainWindow::chooseShareFileWithDialog(QWidget *parent)
{
    return QFileDialog::getOpenFileUrl(parent, tr("openfile"), QUrl(), QString::fromLatin1(kShareFilter));
}

void CorvaneMainWindow::startWebServer()
{
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/webserver/webserver.ini");
    auto *docrootSettings = new QSettings(file, QSettings::IniFormat, this);
    docrootSettings->beginGroup(QStringLiteral("docroot"));
    auto *controller = new StaticFileController(docrootSettings, this);
    auto *listenerSettings = new QSettings(file, QSettings::IniFormat, this);
    listenerSettings->beginGroup(QStringLiteral("listener"));
    m_httpListener = new HttpListener(listenerSettings, controller, this);
}

void CorvaneMainWindow::doPlayFile()
{
    // Without a port for the web server the receiver could fetch nothing: nothing is
    // offered or sent.
    if (!m_shareSender.startFileServer()) {
        resetShareTab();
        return;
    }
    m_sharedFile = m_chooseShareFile(this);
    QLOG_DEBUG() << "CorvaneMainWindow::doPlayFile" << "share item path " << m_sharedFile;
    if (m_sharedFile.isEmpty()) {
        resetShareTab();
        return;
    }
    m_shareSender.send(m_serverIp, m_sharedFile, "CorvaneMainWindow::doPlayFile");
    resetShareTab();
}

void CorvaneMainWindow::slotResendShareItems()
{
    const bool serverRuns = m_shareSender.startFileServer();
    QLOG_DEBUG() << "CorvaneMainWindow::slotResendShareItems" << "resend share item path " << m_sharedFile;
    if (serverRuns && !m_sharedFile.isEmpty())
        m_shareSender.send(m_serverIp, m_sharedFile, "CorvaneMainWindow::slotResendShareItems");
}

void CorvaneMainWindow::slotCancelShareItems()
{
    resetShareTab();
}

void CorvaneMainWindow::resetShareTab()
{
    QWidget *page = m_ui->stackedWidget_body->currentWidget();
    if (page == m_ui->page_connect_connected) {
        m_ui->widget_choose_connect->setChecked(true);
        m_ui->widget_choose_view->setChecked(false);
        m_currentTab = 1;
    } else if (page == m_ui->page_view) {
        m_ui->widget_choose_connect->setChecked(false);
        m_ui->widget_choose_view->setChecked(true);
        m_currentTab = 2;
    } else {
        return;
    }
    m_ui->widget_choose_share_items->setChecked(false);
}

void CorvaneMainWindow::closeFileDialogs()
{
    for (QFileDialog *dialog : findChildren<QFileDialog *>())
        dialog->close();
}
