/*
 * Shows one entry of the tab menu, whose look follows from two values: the type picks text and
 * icon, the checked state picks colours and the icon's variant. A left press highlights the tab
 * and reports its type. The widget knows nothing of its neighbours, so whoever receives checked()
 * has to uncheck the others through setChecked().
 */
#include "TabChooseWidget.h"

#include "Scale.h"
#include "ui_TabChooseWidget.h"

#include <QDesktopWidget>
#include <QFontDatabase>
#include <QMouseEvent>

namespace {

// Null for an unknown type, which setChecked() takes as a sign to leave the icon alone.
const char *iconName(int type, bool checked)
{
    switch (type) {
    case TabChooseWidget::Connect:
        return checked ? "icon_connect_select.png" : "icon_connect_normal.png";
    case TabChooseWidget::View:
        return checked ? "icon_view_select.png" : "icon_view_normal.png";
    case TabChooseWidget::ShareItems:
        return checked ? "icon_share_items_select.png" : "icon_share_items_normal.png";
    default:
        return nullptr;
    }
}

} // namespace

TabChooseWidget::TabChooseWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::TabChooseWidget)
{
    m_ui->setupUi(this);
    m_checked = false;
    const double s = Scale::factor();
    resize(Scale::size(160, s), Scale::size(48, s));
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &TabChooseWidget::rezieWindow);
    applyLabelFont(float(s));
}

TabChooseWidget::~TabChooseWidget()
{
    delete m_ui;
}

// Only the text follows at once. The icon is chosen in setChecked(), so call that after setting
// the type.
void TabChooseWidget::setType(int type)
{
    m_type = type;
    applyTypeText();
}

void TabChooseWidget::setChecked(bool checked)
{
    m_checked = checked;
    m_ui->label_text->setStyleSheet(checked ? QStringLiteral("color: rgb(24,144,255);")
                                            : QStringLiteral("color: rgb(0,0,0);"));
    if (const char *icon = iconName(m_type, checked))
        m_ui->label_icon->setStyleSheet(QStringLiteral("border-image: url(:/res/res/vedizezuv/%1);")
                                            .arg(QLatin1String(icon)));
    // The unchecked background is the menu column's own colour: an unchosen tab shows no box.
    m_ui->widget_main->setStyleSheet(
        checked ? QStringLiteral("QWidget#widget_main{background-color: rgb(238,238,239);border-radius:4px;border:none;}")
                : QStringLiteral("QWidget#widget_main{background-color: rgb(245,245,245);border-radius:4px;border:none;}"));
}

// This text lasts until the next setType() or language change, when a known type puts its own text
// back.
void TabChooseWidget::setText(const QString &text)
{
    m_ui->label_text->setText(text);
}

void TabChooseWidget::useApplicationFont()
{
    // Id 0 is the first font the application registered. If there is none the list is empty and
    // the label keeps its font.
    const QStringList families = QFontDatabase::applicationFontFamilies(0);
    if (!families.isEmpty())
        m_ui->label_text->setFont(QFont(families.first()));
}

void TabChooseWidget::rezieWindow(int)
{
    const float s = float(Scale::factor());
    // At a factor of 1.5 the tab becomes 240 x 72 with 24 pixel text; fractions are cut off.
    resize(int(160 * s), int(48 * s));
    applyLabelFont(s);
}

void TabChooseWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The highlight comes before the signal, so a directly connected slot that calls
        // setChecked(false) has the last word. Pressing a tab that is already checked emits again,
        // and the receiver has to cope with the repeat.
        setChecked(true);
        emit checked(m_type);
    }
    // The base class ignores the press, so it travels on to the parent widget, for the other
    // buttons too.
    QWidget::mousePressEvent(event);
}

void TabChooseWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        m_ui->retranslateUi(this);
        // retranslateUi puts the form's own text on the label, so the type's text has to be set
        // after it.
        applyTypeText();
    }
}

void TabChooseWidget::applyTypeText()
{
    switch (m_type) {
    case Connect:
        m_ui->label_text->setText(tr("Connect"));
        break;
    case View:
        m_ui->label_text->setText(tr("View"));
        break;
    case ShareItems:
        m_ui->label_text->setText(tr("Share Items"));
        break;
    default:
        break;
    }
}

void TabChooseWidget::applyLabelFont(float scale)
{
    // A copy of the current font keeps a family set by useApplicationFont() when the scale
    // changes.
    QFont font = m_ui->label_text->font();
    font.setPixelSize(int(16 * scale));
    font.setWeight(QFont::Normal);
    m_ui->label_text->setFont(font);
}
