/*
 * Draws one source row from two things, whether it is checked and what the pointer is doing. Hover
 * and press events go to applyLook, which picks icon and background; a left release also checks
 * the row and reports its type. Nothing here unchecks a row by itself: the popup does that through
 * setChecked.
 */
#include "MirrorSourceChooseWidget.h"

#include "Scale.h"
#include "ui_MirrorSourceChooseWidget.h"

#include <QDesktopWidget>
#include <QMouseEvent>

namespace {

const QString kIconAtRest = QStringLiteral("border-image: url(:/res/res/vedizezuv/icon_mirror_source_select.png);");
const QString kIconUnderPointer =
    QStringLiteral("border-image: url(:/res/res/vedizezuv/icon_mirror_source_selected.png);");
const QString kNoIcon = QStringLiteral("background-color: transparent;");
// The selector ties the colour to the panel itself; a bare declaration would also reach the
// widgets inside it.
const QString kPlain = QStringLiteral("QWidget#widget_main{background-color: rgb(255, 255, 255);}");
const QString kShaded = QStringLiteral("QWidget#widget_main{background-color: rgba(0, 0, 0, 0.08);}");

} // namespace

MirrorSourceChooseWidget::MirrorSourceChooseWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::MirrorSourceChooseWidget)
{
    m_ui->setupUi(this);
    // Without this attribute Qt sends the row no HoverEnter or HoverLeave, and event() would not
    // see the pointer come and go.
    setAttribute(Qt::WA_Hover);
    const float s = float(Scale::factor());
    applySize(s);
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &MirrorSourceChooseWidget::rezieWindow);
    setFontScale(s);
}

MirrorSourceChooseWidget::~MirrorSourceChooseWidget()
{
    delete m_ui;
}

void MirrorSourceChooseWidget::setType(int type)
{
    m_type = type;
    applyTypeText();
}

void MirrorSourceChooseWidget::setChecked(bool checked)
{
    m_checked = checked;
    // Changes the icon only; the background stays as the last pointer event left it.
    m_ui->label_icon->setStyleSheet(checked ? kIconAtRest : kNoIcon);
}

void MirrorSourceChooseWidget::setFontScale(float scale)
{
    QFont font = m_ui->label_text->font();
    // The cast cuts the fraction off: at factor 1.25, 14 * 1.25 = 17.5 gives 17 pixels.
    font.setPixelSize(int(14 * scale));
    font.setWeight(QFont::Normal);
    m_ui->label_text->setFont(font);
}

void MirrorSourceChooseWidget::rezieWindow(int)
{
    const float s = float(Scale::factor());
    applySize(s);
    setFontScale(s);
}

bool MirrorSourceChooseWidget::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
        applyLook(Look::Hovered);
        return true;
    case QEvent::HoverLeave:
        applyLook(Look::Rest);
        return true;
    default:
        return QWidget::event(event);
    }
}

void MirrorSourceChooseWidget::mousePressEvent(QMouseEvent *event)
{
    // A release draws the row plain even with the pointer still on it, so a second press has to
    // shade it again.
    if (event->button() == Qt::LeftButton)
        applyLook(Look::Hovered);
    QWidget::mousePressEvent(event);
}

void MirrorSourceChooseWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // This look shows the check icon without asking m_checked, which becomes true only on the
        // next line.
        applyLook(Look::Released);
        m_checked = true;
        // The state is set first, so a slot that asks isChecked gets true.
        emit checked(m_type);
    }
    QWidget::mouseReleaseEvent(event);
}

void MirrorSourceChooseWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // Puts the text of the type back after retranslateUi, which can overwrite the label.
        applyTypeText();
    }
}

void MirrorSourceChooseWidget::applyLook(Look look)
{
    switch (look) {
    case Look::Rest:
        m_ui->label_icon->setStyleSheet(m_checked ? kIconAtRest : kNoIcon);
        m_ui->widget_main->setStyleSheet(kPlain);
        break;
    case Look::Hovered:
        m_ui->label_icon->setStyleSheet(m_checked ? kIconUnderPointer : kNoIcon);
        m_ui->widget_main->setStyleSheet(kShaded);
        break;
    case Look::Released:
        m_ui->label_icon->setStyleSheet(kIconAtRest);
        m_ui->widget_main->setStyleSheet(kPlain);
        break;
    }
}

void MirrorSourceChooseWidget::applyTypeText()
{
    // Other types, including the initial 0, leave the label alone.
    if (m_type == 1)
        m_ui->label_text->setText(tr("Share full screen"));
    else if (m_type == 2)
        m_ui->label_text->setText(tr("Enable extend screen"));
}

void MirrorSourceChooseWidget::applySize(float scale)
{
    // Fractions are cut here as well: factor 1.25 turns 166 by 24 into 207 by 30, since 166 * 1.25
    // is 207.5.
    resize(int(166 * scale), int(24 * scale));
}
