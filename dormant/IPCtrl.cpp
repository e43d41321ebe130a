/*
 * Steers the focus between four line edits so that they act as one address field. eventFilter()
 * sees each key press before the field does, moves the focus for separators, arrows and Backspace,
 * and announces digits through signalTextChanged(). The queued slotTextChanged() then judges the
 * text with the key applied. The filter lets the field have the key too, so the validator decides
 * what is entered.
 */
#include "IPCtrl.h"
#include "ui_IPCtrl.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

IPCtrl::IPCtrl(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::IPCtrl)
{
    ui->setupUi(this);
    // Kept in address order: the focus moves rely on index + 1 and index - 1.
    fields = { ui->lineEdit, ui->lineEdit_2, ui->lineEdit_3, ui->lineEdit_4 };
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    // The alternatives cover 0, 1 to 9, 10 to 99, 100 to 199 and 200 to 255, so "07" and "256"
    // cannot be typed.
    const QRegularExpression octet(QStringLiteral("^(0|[1-9]|[1-9][0-9]|1[0-9][0-9]|2([0-4][0-9]|5[0-5]))$"));
    for (QLineEdit *field : qAsConst(fields)) {
        field->installEventFilter(this);
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        QFont monospace = field->font();
        monospace.setStyleHint(QFont::Monospace);
        monospace.setFixedPitch(true);
        field->setFont(monospace);
        field->setValidator(new QRegularExpressionValidator(octet, field));
    }
    // Queued: the slot sees the field after the key has taken effect.
    connect(this, &IPCtrl::signalTextChanged, this, &IPCtrl::slotTextChanged, Qt::QueuedConnection);
}

IPCtrl::~IPCtrl()
{
    delete ui;
}

QString IPCtrl::address() const
{
    QStringList parts;
    for (const QLineEdit *field : fields) {
        if (field->text().isEmpty())
            return QStringLiteral("NULL");
        parts << field->text();
    }
    return parts.join(QLatin1Char('.'));
}

void IPCtrl::clearFields()
{
    for (QLineEdit *field : qAsConst(fields))
        field->clear();
    fields.first()->setFocus();
}

bool IPCtrl::eventFilter(QObject *watched, QEvent *event)
{
    // Anything but one of the four fields gives -1 and goes to the base class.
    const int index = fields.indexOf(qobject_cast<QLineEdit *>(watched));
    if (index < 0 || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    QLineEdit *field = fields.at(index);
    const QString text = field->text();
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Comma:
    case Qt::Key_Period:
        // In an empty field a separator does nothing, so no part is skipped.
        if (!text.isEmpty())
            focusNextField(index);
        break;
    case Qt::Key_0:
        // A leading zero is a complete part, so it is set here and the focus moves on at once. The
        // field then gets the key as well, but its validator refuses "00". After "1" the zero is
        // an ordinary digit and gives "10".
        if (text.isEmpty() || text == QLatin1String("0")) {
            field->setText(QStringLiteral("0"));
            focusNextField(index);
        }
        emit signalTextChanged(field);
        break;
    case Qt::Key_Backspace:
        if (text.isEmpty() || field->cursorPosition() == 0)
            focusPreviousField(index);
        break;
    case Qt::Key_Left:
        if (field->cursorPosition() == 0)
            focusPreviousField(index);
        break;
    case Qt::Key_Right:
        if (text.isEmpty() || field->cursorPosition() == text.size())
            focusNextField(index);
        break;
    default:
        emit signalTextChanged(field);
        break;
    }
    return false; // the field still handles the key, under its validator
}

void IPCtrl::slotTextChanged(QLineEdit *field)
{
    const int index = fields.indexOf(field);
    if (index < 0 || index > 2)
        return;
    const QString text = field->text();
    // "192" with the cursor at its end moves on, "19" waits for another digit. A digit changed in
    // the middle leaves the focus where it is.
    if ((text.size() == 3 && field->cursorPosition() == 3) || text == QLatin1String("0")) {
        QLineEdit *next = fields.at(index + 1);
        next->setFocus();
        next->selectAll();
    }
}

void IPCtrl::focusNextField(int index)
{
    if (index >= 3)
        return;
    QLineEdit *next = fields.at(index + 1);
    next->setFocus();
    next->setCursorPosition(0);
    // Comes last, since setting the cursor clears the selection. The next digit then replaces the
    // old text.
    next->selectAll();
}

void IPCtrl::focusPreviousField(int index)
{
    if (index <= 0)
        return;
    QLineEdit *previous = fields.at(index - 1);
    previous->setFocus();
    // At the end, so that the next Backspace deletes this field's last digit.
    previous->setCursorPosition(previous->text().size());
}
