/*
 * Reports a clicked pen or Clear by its position in a fixed list. The ids in the button group
 * repeat the first four positions, so checkedPen() and the signal use the same number for a pen;
 * the two must change together. Clear is outside the group, so clicking it leaves the chosen pen
 * checked.
 */
#include "desktop_preview_second_menubar.h"

#include "QsLog.h"
#include "ui_desktop_preview_second_menubar.h"

#include <QButtonGroup>

desktop_preview_second_menubar::desktop_preview_second_menubar(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::desktop_preview_second_menubar)
    , m_penGroup(new QButtonGroup(this))
{
    m_ui->setupUi(this);
    m_penGroup->setExclusive(true);
    m_penGroup->addButton(m_ui->btnPenBlack, 0);
    m_penGroup->addButton(m_ui->btnPenRed, 1);
    m_penGroup->addButton(m_ui->btnPenYellow, 2);
    m_penGroup->addButton(m_ui->btnPenBlue, 3);
    for (QPushButton *button : { m_ui->btnPenBlack, m_ui->btnPenRed, m_ui->btnPenYellow, m_ui->btnPenBlue, m_ui->btnClear })
        connect(button, SIGNAL(clicked()), this, SLOT(onClicked()));
    // setChecked() does not emit clicked(), so choosing red here or in selectDefaultPen() sends no
    // index.
    m_ui->btnPenRed->setChecked(true);
}

desktop_preview_second_menubar::~desktop_preview_second_menubar()
{
    delete m_ui;
}

void desktop_preview_second_menubar::selectDefaultPen()
{
    m_ui->btnPenRed->setChecked(true);
}

int desktop_preview_second_menubar::checkedPen() const
{
    return m_penGroup->checkedId();
}

void desktop_preview_second_menubar::onClicked()
{
    QObject *button = sender();
    QLOG_DEBUG() << "button clicked " << button;
    const QList<QObject *> order { m_ui->btnPenBlack, m_ui->btnPenRed, m_ui->btnPenYellow, m_ui->btnPenBlue,
        m_ui->btnClear };
    const int index = order.indexOf(button);
    if (index >= 0)
        emit onSecondMenuClicked(index);
}
