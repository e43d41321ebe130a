/*
 * Reports the full-screen button as index 0; setupUi() connects its slot by name, so both names
 * must match.
 */
#include "desktop_radioview_menubar.h"

#include "ui_desktop_radioview_menubar.h"

desktop_radioview_menubar::desktop_radioview_menubar(QWidget *parent)
    : ViewerBarBase(parent)
    , m_ui(new Ui::desktop_radioview_menubar)
{
    m_ui->setupUi(this);
}

desktop_radioview_menubar::~desktop_radioview_menubar()
{
    delete m_ui;
}

void desktop_radioview_menubar::on_btn_full_screen_clicked()
{
    emit onMenuClicked(0);
}
