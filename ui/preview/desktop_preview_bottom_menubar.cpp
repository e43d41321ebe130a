/*
 * Reports the arrow's click and the pointer's arrival through one signal, told apart by index.
 */
#include "desktop_preview_bottom_menubar.h"

#include "ui_desktop_preview_bottom_menubar.h"

desktop_preview_bottom_menubar::desktop_preview_bottom_menubar(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::desktop_preview_bottom_menubar)
{
    // setupUi() also connects on_btnArrowUp_clicked() by name, so renaming slot or button cuts it
    // off.
    m_ui->setupUi(this);
}

desktop_preview_bottom_menubar::~desktop_preview_bottom_menubar()
{
    delete m_ui;
}

void desktop_preview_bottom_menubar::on_btnArrowUp_clicked()
{
    emit onBottomMenuClicked(0);
}

void desktop_preview_bottom_menubar::enterEvent(QEvent *)
{
    emit onBottomMenuClicked(1);
}
