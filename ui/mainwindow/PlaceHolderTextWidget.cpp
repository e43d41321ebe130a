/*
 * Draws the prompt from design measures of 352 x 40 with 16 pixel text, multiplied by the current
 * scale factor. The constructor applies them once and the desktop's resized signal applies them
 * again, both ending in applyLabelFont. A left press leaves the widget only as the clicked()
 * signal.
 */
#include "PlaceHolderTextWidget.h"

#include "Scale.h"
#include "ui_PlaceHolderTextWidget.h"

#include <QDesktopWidget>
#include <QFontDatabase>
#include <QMouseEvent>

PlaceHolderTextWidget::PlaceHolderTextWidget(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::PlaceHolderTextWidget)
{
    m_ui->setupUi(this);
    const double s = Scale::factor();
    resize(Scale::size(352, s), Scale::size(40, s));
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &PlaceHolderTextWidget::rezieWindow);
    applyLabelFont(float(s));
}

PlaceHolderTextWidget::~PlaceHolderTextWidget()
{
    delete m_ui;
}

void PlaceHolderTextWidget::useApplicationFont()
{
    const QStringList families = QFontDatabase::applicationFontFamilies(0);
    if (!families.isEmpty())
        m_ui->label_text->setFont(QFont(families.first()));
}

// The screen number is ignored and the factor is read afresh. At 1.5 the box becomes 528 x 60 and
// the text 24 pixels.
void PlaceHolderTextWidget::rezieWindow(int)
{
    const float s = float(Scale::factor());
    resize(int(352 * s), int(40 * s));
    applyLabelFont(s);
}

void PlaceHolderTextWidget::mousePressEvent(QMouseEvent *event)
{
    // The press stops here: the window under the prompt must not start a drag.
    if (event->button() == Qt::LeftButton)
        emit clicked();
}

void PlaceHolderTextWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui->retranslateUi(this);
}

void PlaceHolderTextWidget::applyLabelFont(float scale)
{
    // Starting from the label's current font keeps its family; only size and weight change.
    // Fractions are cut off: 16 at 1.3 is 20.8 and gives 20.
    QFont font = m_ui->label_text->font();
    font.setPixelSize(int(16 * scale));
    font.setWeight(QFont::Normal);
    m_ui->label_text->setFont(font);
}
