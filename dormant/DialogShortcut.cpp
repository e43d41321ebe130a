/*
 * Keeps the stored key texts, the button captions and the live hot keys in step. Every change
 * takes the same path: the settings are written first, then setShortcutKey() drops the old hot
 * keys and builds new ones from what it reads back. Editing a key is asynchronous: editKey() notes
 * the action and opens the capture dialog, whose signalAccept later runs changeShortcutKey(). The
 * actions are numbered 0 to 2, and that number is the link between the tables, the buttons and the
 * slots.
 */
#include "DialogShortcut.h"
#include "ui_DialogShortcut.h"

#include "DialogScale.h"
#include "DialogShadow.h"
#include "GlobalShortcut.h"
#include "QsLog.h"
#include "ShortcutSettings.h"

#include <QKeySequence>

using corvane::platform::GlobalShortcut;

namespace {

// The pair of settings functions for one action, so that reading and writing a key needs only the
// action's number.
struct Action {
    QString (*read)();
    void (*write)(const QString &);
};

// The order is fixed: 0 cast, 1 pause, 2 mute. The three arrays in setShortcutKey() and the
// numbers passed to editKey() follow it, so a reordering here must be made there too.
const Action kActions[] = {
    { readCastShortcut, writeCastShortcut },
    { readPauseCastShortcut, writePauseCastShortcut },
    { readMuteShortcut, writeMuteShortcut },
};

// The stored word for "no key". It is compared untranslated, while the user sees tr("NONE").
const QString kNoKey = QStringLiteral("NONE");

} // namespace

DialogShortcut::DialogShortcut(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogShortcut)
    , keyDialog(nullptr)
{
    ui->setupUi(this);
    applyScale();
    setShortcutKey();
    connect(ui->label_to_default, &ClickableLabel::clicked, this, &DialogShortcut::toDefault);
    connect(&keyDialog, &DialogGetShorCut::signalAccept, this, &DialogShortcut::changeShortcutKey);
}

DialogShortcut::~DialogShortcut()
{
    delete ui;
}

void DialogShortcut::applyScale()
{
    // With a factor of 1.31 the 14-pixel texts become 18 pixels and the 26-pixel rows 34, both
    // truncated.
    const DialogScale scale = prepareFramelessDialog(this, Qt::WindowFlags(), 0.18, 350, 410);
    const float s = scale.factor;
    for (QWidget *widget : { static_cast<QWidget *>(ui->label_start_stop), static_cast<QWidget *>(ui->label_pause_resume),
             static_cast<QWidget *>(ui->label_mute), static_cast<QWidget *>(ui->btn_start_end),
             static_cast<QWidget *>(ui->btn_pause_resume), static_cast<QWidget *>(ui->btn_mute),
             static_cast<QWidget *>(ui->btn_OK) })
        setPixelFont(widget, int(s * 14));
    setPixelFont(ui->label_to_default, int(s * 12));
    setPixelFont(ui->label_title, int(s * 19));
    for (QWidget *widget : { ui->widget_shortcut_title, ui->widget_bottom, static_cast<QWidget *>(ui->btn_start_end),
             static_cast<QWidget *>(ui->btn_pause_resume), static_cast<QWidget *>(ui->btn_mute) })
        widget->setFixedHeight(int(s * 26));
}

void DialogShortcut::setShortcutKey()
{
    // Without this, a repeated call would overwrite the pointers and leave the old hot keys alive
    // as children of the dialog.
    releaseShortcuts();
    QPushButton *const buttons[] = { ui->btn_start_end, ui->btn_pause_resume, ui->btn_mute };
    GlobalShortcut **const fields[] = { &castHotKey, &pauseHotKey, &muteHotKey };
    void (DialogShortcut::*const handlers[])() = { &DialogShortcut::shortCutKeyStartCast,
        &DialogShortcut::shortCutKeyPauseCast, &DialogShortcut::shortCutKeyMute };
    for (int action = 0; action < 3; ++action) {
        const QString key = kActions[action].read();
        // An action without a key gets no hot key object, and its field stays null from the
        // release above.
        if (key == kNoKey) {
            buttons[action]->setText(tr("NONE"));
            continue;
        }
        buttons[action]->setText(key);
        *fields[action] = new GlobalShortcut(QKeySequence::fromString(key, QKeySequence::NativeText), this);
        connect(*fields[action], &GlobalShortcut::activated, this, handlers[action]);
    }
}

void DialogShortcut::releaseShortcuts()
{
    for (GlobalShortcut **field : { &castHotKey, &pauseHotKey, &muteHotKey }) {
        // A null field means nothing is registered, which makes repeated calls harmless.
        if (!*field)
            continue;
        disconnect(*field, &GlobalShortcut::activated, this, nullptr);
        delete *field;
        *field = nullptr;
    }
}

void DialogShortcut::shortCutKeyStartCast()
{
    QLOG_DEBUG() << "DialogShortcut::shortCutKeyStartCast";
    emit signal_start_cast();
}

void DialogShortcut::shortCutKeyPauseCast()
{
    QLOG_DEBUG() << "DialogShortcut::shortCutKeyPauseCast";
    emit signal_pause_cast();
}

void DialogShortcut::shortCutKeyMute()
{
    QLOG_DEBUG() << "DialogShortcut::shortCutKeyMute";
    emit signal_mute();
}

void DialogShortcut::on_btn_start_end_clicked()
{
    editKey(0);
}

void DialogShortcut::on_btn_pause_resume_clicked()
{
    editKey(1);
}

void DialogShortcut::on_btn_mute_clicked()
{
    editKey(2);
}

void DialogShortcut::editKey(int action)
{
    // show() below returns at once, so the action must be remembered until the capture dialog
    // answers.
    currentAction = action;
    QString key = kActions[action].read();
    if (key == kNoKey)
        key = tr("NONE");
    // Centres the capture dialog over this one: at widths 370 and 300 it starts 35 pixels in.
    keyDialog.move(x() + (width() - keyDialog.width()) / 2, y() + (height() - keyDialog.height()) / 2);
    keyDialog.setCurrentKey(key);
    keyDialog.setModal(true);
    keyDialog.show();
}

void DialogShortcut::changeShortcutKey()
{
    const QString key = keyDialog.resultKey();
    QLOG_DEBUG() << " action " << currentAction << " key " << key;
    // currentAction is -1 until a first edit, and the table must not be indexed with that.
    if (currentAction >= 0 && currentAction < 3)
        kActions[currentAction].write(key);
    releaseShortcuts();
    setShortcutKey();
}

void DialogShortcut::toDefault()
{
    QLOG_DEBUG() << "DialogShortcut::toDefault";
    writeCastShortcut(QStringLiteral("Ctrl+E"));
    writePauseCastShortcut(QStringLiteral("Ctrl+P"));
    writeMuteShortcut(QStringLiteral("Ctrl+Alt+M"));
    releaseShortcuts();
    setShortcutKey();
}

void DialogShortcut::on_btn_close_clicked()
{
    // Closing takes nothing back, because a new key is stored and put to use as soon as it is
    // accepted.
    reject();
}

void DialogShortcut::on_btn_OK_clicked()
{
    accept();
}

void DialogShortcut::paintEvent(QPaintEvent *)
{
    paintDialogShadow(this);
}
