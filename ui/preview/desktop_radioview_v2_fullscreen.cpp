/*
 * Equips the video viewer base with a bottom bar as wide as the screen and passes the bar's
 * indexes on unchanged as a signal of the window.
 */
#include "desktop_radioview_v2_fullscreen.h"

#include "QsLog.h"
#include "Scale.h"
#include "desktop_radioview_menubar_fullscreen.h"
#include "ui_desktop_radioview_v2_fullscreen.h"

#include <QDesktopWidget>

desktop_radioview_v2_fullscreen::desktop_radioview_v2_fullscreen(QWidget *parent)
    : VideoViewerWindow(parent)
    , ui(new Ui::desktop_radioview_v2_fullscreen)
{
    ui->setupUi(this);
    m_menubar = new desktop_radioview_menubar_fullscreen(this);
    connect(m_menubar, &desktop_radioview_menubar_fullscreen::onMenuClicked, this, &desktop_radioview_v2_fullscreen::onMenuClicked);
    // The width of screen 0 is read once, at construction.
    m_menubar->resize(Scale::desktop()->screenGeometry(0).width(), Scale::size(48));
    m_menubar->hide();
    buildViewer(ui->imageLabel, ui->mLoadingLabel, m_menubar);
}

desktop_radioview_v2_fullscreen::~desktop_radioview_v2_fullscreen()
{
    QLOG_DEBUG() << "desktop_radioview_v2_fullscreen::~desktop_radioview_v2_fullscreen";
    // Frees only the struct of pointers; the bar is a child of this window and goes with it.
    delete ui;
}

void desktop_radioview_v2_fullscreen::onMenuClicked(int index)
{
    QLOG_DEBUG() << "radio view menu clicked " << index;
    emit fullScreenMenuButtonClickSignal(index);
}
