/*
 * Turns clicks on six buttons, and the pointer entering the bar, into onMenuClicked indexes. The
 * buttons share one slot that tells them apart by sender(). The bar keeps a drawing flag, the page
 * of its stacked widget and the state of a drag. A change of mode updates look and flag before the
 * signal goes out, so a directly connected receiver asking isDrawMode() gets the new mode. After a
 * Screenshot click the spinner page stays until stopScreenShotLoading() or resetState() brings the
 * buttons back.
 */
#include "desktop_preview_menubar.h"

#include "QsLog.h"
#include "ui_desktop_preview_menubar.h"

#include <QMouseEvent>

namespace {

QString modeStyle(const char *normal, const char *pressed)
{
    return QStringLiteral("QPushButton{border-image: url(:/res/res/vedizezuv/%1);}\n"
                          "QPushButton:pressed{border-image: url(:/res/res/vedizezuv/%2);}")
        .arg(QLatin1String(normal), QLatin1String(pressed));
}

} // namespace

desktop_preview_menubar::desktop_preview_menubar(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::desktop_preview_menubar)
    , m_parent(parent)
{
    m_ui->setupUi(this);
    // Comes after setupUi(), because it touches the widgets created there.
    resetState();
    for (QPushButton *button : { m_ui->btnHome, m_ui->btnBack, m_ui->btnControl, m_ui->btnDraw, m_ui->btnScreenshot,
             m_ui->btnArrowDown })
        connect(button, SIGNAL(clicked()), this, SLOT(onClicked()));
}

desktop_preview_menubar::~desktop_preview_menubar()
{
    delete m_ui;
}

// The button of the active mode shows its "_select" picture at rest.
void desktop_preview_menubar::setModeLook(bool drawMode)
{
    if (drawMode) {
        m_ui->btnControl->setStyleSheet(modeStyle("icon_tool_btn_control.png", "icon_tool_btn_control_select.png"));
        m_ui->btnDraw->setStyleSheet(modeStyle("icon_tool_btn_pen_select.png", "icon_tool_btn_pen.png"));
    } else {
        m_ui->btnControl->setStyleSheet(modeStyle("icon_tool_btn_control_select.png", "icon_tool_btn_control.png"));
        m_ui->btnDraw->setStyleSheet(modeStyle("icon_tool_btn_pen.png", "icon_tool_btn_pen_select.png"));
    }
}

void desktop_preview_menubar::resetState()
{
    setModeLook(false);
    m_drawMode = false;
    m_ui->widget_loading->setLoadingType(6);
    m_ui->stackedWidget->setCurrentWidget(m_ui->page_button);
}

void desktop_preview_menubar::stopScreenShotLoading()
{
    if (m_ui->stackedWidget->currentWidget() != m_ui->page_button)
        m_ui->stackedWidget->setCurrentWidget(m_ui->page_button);
}

bool desktop_preview_menubar::isScreenShotLoading() const
{
    return m_ui->stackedWidget->currentWidget() == m_ui->page_loading;
}

void desktop_preview_menubar::onClicked()
{
    // Called directly rather than by a signal, sender() is null, no branch matches and nothing is
    // emitted.
    QObject *button = sender();
    QLOG_DEBUG() << "button clicked " << button;
    if (button == m_ui->btnHome)
        emit onMenuClicked(1);
    else if (button == m_ui->btnBack)
        emit onMenuClicked(2);
    else if (button == m_ui->btnControl)
        onBtnControlClicked();
    else if (button == m_ui->btnDraw)
        onBtnDrawClicked();
    else if (button == m_ui->btnScreenshot)
        onBtnScreenShotClicked();
    else if (button == m_ui->btnArrowDown)
        emit onMenuClicked(0);
}

void desktop_preview_menubar::onBtnDrawClicked()
{
    // A click on Draw while drawing keeps the mode: from control mode, two clicks report 4 and
    // then 5.
    if (m_drawMode) {
        emit onMenuClicked(5);
        return;
    }
    setModeLook(true);
    m_drawMode = true;
    emit onMenuClicked(4);
}

void desktop_preview_menubar::onBtnControlClicked()
{
    setModeLook(false);
    m_drawMode = false;
    emit onMenuClicked(3);
}

void desktop_preview_menubar::onBtnScreenShotClicked()
{
    // The page changes before the signal, so a receiver that calls stopScreenShotLoading()
    // straight from its slot gets the buttons back; the other order would leave the spinner up.
    m_ui->stackedWidget->setCurrentWidget(m_ui->page_loading);
    emit onMenuClicked(6);
}

void desktop_preview_menubar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    // globalPos() is on the screen and pos() within the parent; the difference cancels out while
    // the parent stays put. Pressed at 500 with the bar at 100, the offset is 400, and a pointer
    // at 530 puts the bar at 130.
    m_dragOffset = event->globalPos() - pos();
    event->accept();
    emit onMousePressed();
}

void desktop_preview_menubar::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging || !(event->buttons() & Qt::LeftButton))
        return;
    // Keeps the bar inside the parent: with a parent 800 wide and a bar of 300, an x of 600
    // becomes 500 and one of -20 becomes 0.
    int x = qMax(0, event->globalPos().x() - m_dragOffset.x());
    if (m_parent && x + width() > m_parent->width())
        x = m_parent->width() - width();
    move(x, y());
    event->accept();
}

void desktop_preview_menubar::mouseReleaseEvent(QMouseEvent *)
{
    m_dragging = false;
}

void desktop_preview_menubar::enterEvent(QEvent *)
{
    emit onMenuClicked(7);
}
