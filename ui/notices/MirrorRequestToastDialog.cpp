/*
 * Shows the waiting form with a spinner whose size follows the scale factor, while Cancel and
 * closing stay with the base class.
 */
#include "MirrorRequestToastDialog.h"

#include "Scale.h"
#include "ui_MirrorRequestToastDialog.h"

namespace {
constexpr int kMirrorWaitIcon = 4;
}

MirrorRequestToastDialog::MirrorRequestToastDialog(QWidget *parent)
    : RequestWaitToastDialog(parent, { 302, 172 })
    , m_ui(new Ui::MirrorRequestToastDialog)
{
    m_ui->setupUi(this);
    setUpToast(m_ui->widget_main, m_ui->label_title, { m_ui->label_info, m_ui->btn_op_cancel });
    // setUpToast does not call resizeExtras, which otherwise runs only when the desktop is
    // resized, so the spinner needs its first size here.
    resizeExtras(Scale::factor());
}

MirrorRequestToastDialog::~MirrorRequestToastDialog()
{
    delete m_ui;
}

void MirrorRequestToastDialog::retranslate()
{
    m_ui->retranslateUi(this);
}

void MirrorRequestToastDialog::resizeExtras(double s)
{
    // The fixed size makes the spinner load its picture at the new size.
    m_ui->widget_icon->setLoadingType(kMirrorWaitIcon);
    const int side = Scale::size(24, s);
    m_ui->widget_icon->setFixedSize(side, side);
}
