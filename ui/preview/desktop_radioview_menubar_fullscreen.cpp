#include "desktop_radioview_menubar_fullscreen.h"

#include "Scale.h"
#include "ui_desktop_radioview_menubar_fullscreen.h"

desktop_radioview_menubar_fullscreen::desktop_radioview_menubar_fullscreen(QWidget *parent)
    : ViewerBarBase(parent)
    , m_ui(new Ui::desktop_radioview_menubar_fullscreen)
{
    m_ui->setupUi(this);
    // Their design size at this scale; the stretch factors keep them there once the
    // window gives the bar the screen's width.
    const int side = Scale::size(16);
    for (QWidget *button : { static_cast<QWidget *>(m_ui->btn_close), static_cast<QWidget *>(m_ui->btn_voice),
             static_cast<QWidget *>(m_ui->btn_normal_screen) })
        button->resize(side, side);
}

desktop_radioview_menubar_fullscreen::~desktop_radioview_menubar_fullscreen()
{
    delete m_ui;
}

void desktop_radioview_menubar_fullscreen::on_btn_normal_screen_clicked()
{
    emit onMenuClicked(0);
}
