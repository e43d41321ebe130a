// Switching the interface language: the new translation replaces the one in force and the
// window's texts follow at once.
#include "CorvaneMainWindow.h"

#include "QsLog.h"
#include "Settings.h"
#include "Translator.h"
#include "ui_CorvaneMainWindow.h"

#include <QAction>
#include <QEvent>

void CorvaneMainWindow::slotLanguageChanged(int index)
{
    if (readUILanguage() == index)
        return;
    saveSetting(QStringLiteral("UILanguage"), QString::number(index));
    if (!switchTranslator(index)) {
        QLOG_DEBUG() << "CorvaneMainWindow::slotLanguageChanged no translation for" << index;
    }
    m_ui->retranslateUi(this);
}

void CorvaneMainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->label_connect_no_device_tip->setText(networkText(m_lastNetworkName));
        if (m_openAction)
            m_openAction->setText(tr("open"));
        if (m_exitAction)
            m_exitAction->setText(tr("exit"));
    }
    QMainWindow::changeEvent(event);
}
