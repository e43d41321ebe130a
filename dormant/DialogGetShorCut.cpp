/*
 * Turns key presses into a hot key text shown in a label, which is also the only store of the
 * result. The owner sets the present key with setCurrentKey and reads resultKey when signalAccept
 * arrives. keyChanged is set by a capture and cleared by setCurrentKey and Cancel, so OK signals
 * only after a capture.
 */
#include "DialogGetShorCut.h"
#include "ui_DialogGetShorCut.h"

#include "DialogScale.h"
#include "DialogShadow.h"
#include "QsLog.h"

#include <QKeyEvent>
#include <QKeySequence>

DialogGetShorCut::DialogGetShorCut(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::DialogGetShorCut)
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
        | Qt::WindowMaximizeButtonHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    applyScale();
}

DialogGetShorCut::~DialogGetShorCut()
{
    delete ui;
}

void DialogGetShorCut::applyScale()
{
    // The size test and the size itself use different ratios: between 1960 and 2261 pixels
    // the dialog comes out smaller than its design.
    const int longSide = primaryScreenLongSide();
    // A long side of 1920 tests as 288 and gets the minimum 294; 2560 tests as 384 and gets
    // int(332.8) = 332, a font scale of about 1.13.
    const int side = longSide * 0.15 > 294 ? int(longSide * 0.13) : 294;
    // Multiplying first matters in integer arithmetic, as 177 / 294 alone is 0. A side of 332
    // gives 352 by 219 pixels.
    resize(side + 20, side * 177 / 294 + 20);
    const float scale = float(side) / 294.0f;
    setPixelFont(ui->label_tip, int(scale * 14));
    setPixelFont(ui->btn_cancel, int(scale * 14));
    setPixelFont(ui->btn_ok, int(scale * 14));
    setPixelFont(ui->label_result, int(scale * 18));
}

void DialogGetShorCut::setCurrentKey(const QString &text)
{
    keyChanged = false;
    ui->label_result->setText(text);
}

QString DialogGetShorCut::resultKey() const
{
    const QString text = ui->label_result->text();
    // The label may show a translated word; callers get the fixed "NONE" in any language.
    return text == tr("NONE") ? QStringLiteral("NONE") : text;
}

void DialogGetShorCut::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    QLOG_DEBUG() << "DialogGetShorCut::keyPressEvent" << " key " << key << " modifiers " << int(modifiers);
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        QString text;
        // The fixed order gives each combination one spelling, such as "Ctrl+Shift+K", whichever
        // modifier went down first.
        if (modifiers & Qt::ControlModifier) {
            QLOG_DEBUG() << "DialogGetShorCut::keyPressEvent" << " Ctrl";
            text += QStringLiteral("Ctrl+");
        }
        if (modifiers & Qt::ShiftModifier) {
            QLOG_DEBUG() << "DialogGetShorCut::keyPressEvent" << " shift";
            text += QStringLiteral("Shift+");
        }
        if (modifiers & Qt::AltModifier) {
            QLOG_DEBUG() << "DialogGetShorCut::keyPressEvent" << " Alt";
            text += QStringLiteral("Alt+");
        }
        text += QKeySequence(key).toString(QKeySequence::PortableText);
        keyChanged = true;
        ui->label_result->setText(text);
        return;
    }
    // A modifier alone is the start of a combination, so the shown text stays. The base class is
    // not called below, so Escape means no hot key here instead of closing the dialog.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt)
        return;
    keyChanged = true;
    ui->label_result->setText(tr("NONE"));
}

void DialogGetShorCut::on_btn_cancel_clicked()
{
    keyChanged = false;
    reject();
}

void DialogGetShorCut::on_btn_ok_clicked()
{
    if (keyChanged)
        emit signalAccept();
    accept();
}

void DialogGetShorCut::paintEvent(QPaintEvent *)
{
    paintDialogShadow(this);
}
