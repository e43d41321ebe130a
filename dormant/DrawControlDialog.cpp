/*
 * Drives a drawing window from a small floating palette. Colours, pen value, clearing and closing
 * are sent as signals, while the drawing window itself is shown and hidden directly. That
 * visibility is the real mode: visible for the pen, hidden for the mouse, and the looks of the two
 * mode buttons are set to follow it. The remaining handlers let the frameless palette be dragged
 * and keep the keyboard from closing it.
 */
#include "DrawControlDialog.h"
#include "ui_DrawControlDialog.h"

#include "DialogScale.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// The look of the swatch after each colour button, in button order.
const char *const kSwatchLooks[] = {
    "QLabel { background-color : black;}",
    "QLabel { background-color : red;}",
    "QLabel { background-color : blue;}",
    "QLabel { background-color : green;}",
    "QLabel { background-color : #ffA500;}",
    "QLabel { background-color : yellow;}",
    "QLabel { background-color : #b22222;}",
    "QLabel { background-color :#708090 ;}",
    "QLabel { background-color : white;}",
    "QLabel { background-color : #00ff7f;}",
};

} // namespace

// penColors and kSwatchLooks describe the same ten colours and must keep the same order. The
// fourth is written as #008000 because that is what "green" means in a style sheet, whereas
// Qt::green is the brighter #00ff00.
DrawControlDialog::DrawControlDialog(QWidget *drawWindow)
    : QDialog(drawWindow)
    , form(new Ui::DrawControlDialog)
    , drawWindow(drawWindow)
    , penColors { QColor(Qt::black), QColor(Qt::red), QColor(Qt::blue), QColor(QStringLiteral("#008000")),
        QColor(QStringLiteral("#ffA500")), QColor(Qt::yellow), QColor(QStringLiteral("#b22222")),
        QColor(QStringLiteral("#708090")), QColor(Qt::white), QColor(QStringLiteral("#00ff7f")) }
{
    form->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    const int paletteWidth = int(quarterScreenWidth() * 0.625);
    // On a screen 1920 wide the base is 480, so the palette is 300 x 180; the smallest base, 400,
    // gives 250 x 150.
    setFixedSize(paletteWidth, int(paletteWidth * 0.6));
}

DrawControlDialog::~DrawControlDialog()
{
    delete form;
}

// The index runs from 0 to 9 and is one less than the number in the button's name. It picks from
// both tables, so the emitted colour and the swatch agree.
void DrawControlDialog::pickColor(int index)
{
    emit SignalColor(penColors.at(index));
    form->color_current->setStyleSheet(QLatin1String(kSwatchLooks[index]));
}

void DrawControlDialog::on_btn_color_1_clicked()
{
    pickColor(0);
}

void DrawControlDialog::on_btn_color_2_clicked()
{
    pickColor(1);
}

void DrawControlDialog::on_btn_color_3_clicked()
{
    pickColor(2);
}

void DrawControlDialog::on_btn_color_4_clicked()
{
    pickColor(3);
}

void DrawControlDialog::on_btn_color_5_clicked()
{
    pickColor(4);
}

void DrawControlDialog::on_btn_color_6_clicked()
{
    pickColor(5);
}

void DrawControlDialog::on_btn_color_7_clicked()
{
    pickColor(6);
}

void DrawControlDialog::on_btn_color_8_clicked()
{
    pickColor(7);
}

void DrawControlDialog::on_btn_color_9_clicked()
{
    pickColor(8);
}

void DrawControlDialog::on_btn_color_10_clicked()
{
    pickColor(9);
}

void DrawControlDialog::on_horizontalSlider_valueChanged(int value)
{
    emit SignalValue(value);
    form->label_slider->setText(QString::number(value));
}

void DrawControlDialog::on_btn_pen_clicked()
{
    if (drawWindow->isHidden())
        drawWindow->show();
    markPenMode();
}

void DrawControlDialog::on_btn_mouse_clicked()
{
    // Sent while the drawing window is still in its old state; the window is hidden only
    // afterwards.
    emit SignalClear();
    if (!drawWindow->isHidden())
        drawWindow->hide();
    resetModeButtons();
    setModeLook(form->btn_mouse, true);
}

void DrawControlDialog::on_btn_clear_clicked()
{
    // In mouse mode the window is hidden and SignalClear has already gone out, so nothing is sent
    // again.
    if (!drawWindow->isHidden())
        emit SignalClear();
}

void DrawControlDialog::on_btn_hide_clicked()
{
    // click() runs on_btn_pen_clicked() at once, which also shows a hidden drawing window. By the
    // time SignalClose goes out, pen mode is therefore in place.
    form->btn_pen->click(); // back in pen mode for the next opening
    hide();
    emit SignalClose();
}

void DrawControlDialog::resetModeButtons()
{
    // Both buttons are switched off before one is marked, so two can never look selected together.
    setModeLook(form->btn_pen, false);
    setModeLook(form->btn_mouse, false);
}

void DrawControlDialog::markPenMode()
{
    resetModeButtons();
    setModeLook(form->btn_pen, true);
}

void DrawControlDialog::setModeLook(QPushButton *button, bool selected)
{
    const QString picture = button == form->btn_pen ? QStringLiteral(":/res/pen_stete.png")
                                                    : QStringLiteral(":/res/mouse_state.png");
    if (selected) {
        // A new style sheet replaces the old one entirely, so each look has to name the picture
        // again, and the selected look loses the grey border and padding.
        button->setStyleSheet(QStringLiteral("image: url(%1);").arg(picture));
    } else {
        button->setStyleSheet(QStringLiteral("padding: 5px;\t  min-height: 0px; border:2px solid gray; border-radius: "
                                             "5px;  image: url(%1);  background: none;")
                                  .arg(picture));
    }
}

// The palette has no frame: it is dragged by any free spot with the left button.
void DrawControlDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        dragging = true;
        // The offset is the cursor's distance from the window's corner: a press at (510, 320) on a
        // window at (500, 300) stores (10, 20), and moving the cursor to (600, 400) puts the
        // window at (590, 380).
        dragOffset = event->globalPos() - pos();
    }
    event->accept();
}

void DrawControlDialog::mouseMoveEvent(QMouseEvent *event)
{
    // The flag shows that the press began on the palette itself, and the button test stops the
    // drag once the left button is no longer held.
    if (dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - dragOffset);
    event->accept();
}

void DrawControlDialog::mouseReleaseEvent(QMouseEvent *event)
{
    dragging = false;
    QDialog::mouseReleaseEvent(event);
}

// Esc would reject the dialog; the palette leaves the screen only through its buttons.
void DrawControlDialog::keyPressEvent(QKeyEvent *event)
{
    // Every key that reaches the palette ends here, so Enter does not trigger a default button
    // either.
    event->accept();
}
