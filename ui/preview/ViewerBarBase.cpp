/*
 * Reports clicks as menu indexes: the sound button's new checked state picks 2 or 1, close sends
 * 3.
 */
#include "ViewerBarBase.h"

ViewerBarBase::ViewerBarBase(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

ViewerBarBase::~ViewerBarBase() = default;

void ViewerBarBase::on_btn_voice_clicked(bool checked)
{
    emit onMenuClicked(checked ? 2 : 1);
}

void ViewerBarBase::on_btn_close_clicked()
{
    emit onMenuClicked(3);
}
