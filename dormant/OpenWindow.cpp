/*
 * Shows a square, frameless button window that hides itself on a click before SignalClick reaches
 * its listeners.
 */
#include "OpenWindow.h"
#include "ui_OpenWindow.h"

#include "DialogScale.h"

OpenWindow::OpenWindow(QWidget *parent)
    : QDialog(parent)
    , form(new Ui::OpenWindow)
{
    form->setupUi(this);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    // The fraction is cut off: a quarter width of 490 gives 73.
    const int side = int(quarterScreenWidth() * 0.15);
    setFixedSize(side, side);
}

OpenWindow::~OpenWindow()
{
    delete form;
}

void OpenWindow::on_pushButton_clicked()
{
    hide();
    emit SignalClick();
}
