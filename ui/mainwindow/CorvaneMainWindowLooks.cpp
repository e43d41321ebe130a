// The input field's and the connect button's looks as the presenter types, and the window's
// size as the desktop changes.
#include "CorvaneMainWindow.h"

#include "LoadingRotateWidget.h"
#include "ui_CorvaneMainWindow.h"

#include <QEvent>

namespace {

// One look's pair of style sheets: pageStyle goes to the page around the input field, fieldStyle
// to the field itself. The selectors match by object name, so a widget renamed in the form would
// lose its rule.
struct InputLook {
    const char *pageStyle;
    const char *fieldStyle;
};

// Looks 2 (focused), 3 (filled) and 4 (error); look 1 shows the placeholder instead.
const InputLook kFieldLooks[] = {
    { "QWidget#page_customlineedit_widget{background-color: rgba(0, 133, 255, 0.1);border-radius:8px;}",
        "QLineEdit#lineEdit_input{background-color: rgb(255,255,255);border-radius:8px;border:1px solid "
        "rgb(0,133,255);}" },
    { "QWidget#page_customlineedit_widget{background-color: rgb(255, 255, 255);}",
        "QLineEdit#lineEdit_input{background-color: rgb(244,244,245);border-radius:8px;border:none;;}" },
    { "QWidget#page_customlineedit_widget{background-color: rgba(255, 77, 79, 0.1);border-radius:8px;}",
        "QLineEdit#lineEdit_input{background-color: rgb(255,255,255);border-radius:8px;border:1px solid "
        "rgb(255,77,79);}" },
};

// Extra pixels between letters, because it is applied with QFont::AbsoluteSpacing; it is not a
// percentage.
constexpr qreal kTypedLetterSpacing = 3;

} // namespace

void CorvaneMainWindow::setInputStyle(int look)
{
    // m_inputLook records the look now shown, so a repeated call costs no new style sheet. Code
    // that restyled these widgets without coming through here would leave the record stale, and
    // the next call might be skipped.
    if (look == m_inputLook)
        return;
    m_inputLook = look;
    const bool error = look == 4;
    m_ui->widget_device_input_error_icon->setVisible(error);
    m_ui->widget_device_input_error_text->setVisible(error);
    // Look 1 and every number outside 2 to 4 show the placeholder page, which also keeps the table
    // index below within 0 to 2. For example, look 4 reads entry 2, the red error pair.
    if (look < 2 || look > 4) {
        m_ui->stackedWidget_device_input_edit->setCurrentWidget(m_ui->page_placeholdertext_widget);
        return;
    }
    m_ui->stackedWidget_device_input_edit->setCurrentWidget(m_ui->page_customlineedit_widget);
    const InputLook &styles = kFieldLooks[look - 2];
    m_ui->page_customlineedit_widget->setStyleSheet(QLatin1String(styles.pageStyle));
    m_ui->lineEdit_input->setStyleSheet(QLatin1String(styles.fieldStyle));
    QFont font = m_ui->lineEdit_input->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, kTypedLetterSpacing);
    m_ui->lineEdit_input->setFont(font);
}

// Look 3 swaps in the connecting page. Every other look shows the button itself, the darker blue
// for 2 and the lighter blue for the rest.
void CorvaneMainWindow::setConnectButtonStyle(int look)
{
    if (look == m_connectButtonLook)
        return;
    m_connectButtonLook = look;
    if (look == 3) {
        m_ui->stackedWidget_btn_device_connect->setCurrentWidget(m_ui->page_btn_device_connecting);
        return;
    }
    m_ui->stackedWidget_btn_device_connect->setCurrentWidget(m_ui->page_btn_device_connect);
    m_ui->btn_device_connect->setStyleSheet(
        QStringLiteral("border-image: url(:/res/res/vedizezuv/icon_btn_connect.png);background-color: rgb(%1);"
                       "border-radius: 8px;")
            .arg(look == 2 ? QLatin1String("9, 109, 217") : QLatin1String("24, 144, 255")));
}

bool CorvaneMainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Gaining focus also clears an error look, since look 2 hides the error icon and text. On
    // losing it the text decides: with "12" in the field the looks become 3 and 2, with nothing in
    // it 1 and 1.
    if (watched == m_ui->lineEdit_input) {
        if (event->type() == QEvent::FocusIn) {
            setInputStyle(2);
            setConnectButtonStyle(1);
        } else if (event->type() == QEvent::FocusOut) {
            const bool empty = m_ui->lineEdit_input->text().isEmpty();
            setInputStyle(empty ? 1 : 3);
            setConnectButtonStyle(empty ? 1 : 2);
        }
    }
    // The field handles its focus events itself as well.
    return QMainWindow::eventFilter(watched, event);
}

void CorvaneMainWindow::slotPlaceHolderTextWidgetClicked()
{
    // Once the field's page is showing, a click must not replace its filled or error look.
    if (m_ui->stackedWidget_device_input_edit->currentWidget() != m_ui->page_placeholdertext_widget)
        return;
    setInputStyle(2);
    setConnectButtonStyle(1);
    m_ui->lineEdit_input->setFocus();
}

void CorvaneMainWindow::rezieWindow(int)
{
    // Notices and popups read m_scale when they are placed, so they follow the new value the next
    // time they open.
    m_scale = computeScale();
    applyScaledSizes();
    applyFonts();
}

void CorvaneMainWindow::on_btn_win_min_clicked()
{
    showMinimized();
}
