/*
 * Equips the video viewer base with the windowed bottom bar and passes the bar's indexes on
 * unchanged as a signal of the window.
 */
#include "desktop_radioview_v2.h"

#include "QsLog.h"
#include "Scale.h"
#include "desktop_radioview_menubar.h"
#include "ui_desktop_radioview_v2.h"

desktop_radioview_v2::desktop_radioview_v2(QWidget *parent)
    : VideoViewerWindow(parent)
    , ui(new Ui::desktop_radioview_v2)
{
    ui->setupUi(this);
    m_menubar = new desktop_radioview_menubar(this);
    connect(m_menubar, &desktop_radioview_menubar::onMenuClicked, this, &desktop_radioview_v2::onMenuClicked);
    m_menubar->resize(Scale::size(528), Scale::size(48));
    m_menubar->hide();
    // Comes last, as it takes widgets that setupUi() and the lines above create.
    buildViewer(ui->imageLabel, ui->mLoadingLabel, m_menubar);
}

desktop_radioview_v2::~desktop_radioview_v2()
{
    QLOG_DEBUG() << "desktop_radioview_v2::~desktop_radioview_v2";
    delete ui;
}

void desktop_radioview_v2::onMenuClicked(int index)
{
    QLOG_DEBUG() << "radio view menu clicked " << index;
    emit menuButtonClickSignal(index);
}
