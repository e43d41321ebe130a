/*
 * Shows the offer of a new build and turns the presenter's choice into a signal.
 * Slot_EventNewVersion parses the raw answer itself, remembers the offered version and opens the
 * dialog. The button slots hide the dialog before they emit, so receivers can show other windows
 * at once. UpdateManager acts on those signals; this class starts no download.
 */
#include "UpdateMessageDialog.h"
#include "ui_UpdateMessageDialog.h"

#include "QsLog.h"
#include "SkipVersion.h"
#include "UpdateLog.h"
#include "UpdateProtocol.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>

UpdateMessageDialog::UpdateMessageDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::UpdateMessageDialog)
{
    // setupUi also connects slots by name, so the on_..._clicked methods need no connect call but
    // must keep the object names of their buttons.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint
        | Qt::WindowStaysOnTopHint);
    setWindowTitle(tr("updateTip"));
    const QScreen *screen = QGuiApplication::primaryScreen();
    // A quarter of the screen's width at a ratio of 4 to 3: a screen 1920 wide gives 480 by 360.
    const int width = (screen ? screen->geometry().width() : 0) / 4;
    setFixedSize(width, width * 3 / 4);
}

UpdateMessageDialog::~UpdateMessageDialog()
{
    delete ui;
}

void UpdateMessageDialog::Slot_EventNewVersion(const QByteArray &reply)
{
    QLOG_INFO().noquote() << "Update Result: " << reply;
    const QJsonDocument document = QJsonDocument::fromJson(reply);
    if (!document.isObject())
        return;
    const QJsonObject answer = document.object();
    const QString updateInfo = answer.value(QStringLiteral("updateInfo")).toString();
    const bool forceUpdate = answer.value(QStringLiteral("force_update")).toBool(false);
    const int skipVersion = readSkipVersion();
    // Stored before the skip test, so offeredVersionCode reports the latest parsed answer even
    // when the dialog stays closed.
    offeredVersion = answerVersionCode(answer);
    QLOG_INFO().noquote() << QString::asprintf("VersionCode: %d  skipVersionCode: %d forceUpdate:%d", offeredVersion,
        skipVersion, forceUpdate ? 1 : 0);
    if (skipVersion == offeredVersion)
        return;
    updateLog("utf8 : %s, updateInfo %s", updateInfo.toUtf8().constData(), updateInfo.toLocal8Bit().constData());
    ui->updateContentLable->setText(decodeUpdateInfo(updateInfo));
    ui->BtnIgnore->hide();
    show();
}

void UpdateMessageDialog::on_BtnOk_clicked()
{
    hide();
    emit EventdownLoadVersion();
}

void UpdateMessageDialog::on_BtnCancel_clicked()
{
    hide();
    emit EventCancel();
}

void UpdateMessageDialog::on_BtnIgnore_clicked()
{
    hide();
    // From now on an answer with this same version code is passed over, both here and in
    // VersionUpdate. A different code is offered again.
    writeSkipVersion(offeredVersion);
    emit EventIgnore();
}

void UpdateMessageDialog::closeEvent(QCloseEvent *event)
{
    QDialog::closeEvent(event);
    // hide() sends no close event, so the buttons do not come through here and the application
    // lives on after them.
    QCoreApplication::exit(0);
}
