/*
 * Keeps a slider and its percentage label in step and passes value changes on as sliderMoved. The
 * scale factor is read at construction and again when the desktop is resized; it sets the label's
 * font and, above 1, the popup's size and a slider style computed to match.
 */
#include "mirror_voice_widget.h"

#include "PopupFrame.h"
#include "Scale.h"
#include "ui_mirror_voice_widget.h"

#include <QDebug>
#include <QDesktopWidget>

mirror_voice_widget::mirror_voice_widget(QWidget *parent)
    : QWidget(parent)
    , m_ui(new Ui::mirror_voice_widget)
{
    m_ui->setupUi(this);
    m_ui->slider_voice->setMinimum(0);
    m_ui->slider_voice->setMaximum(100);
    // Connected after the range is set, so a value adjusted by the new limits is not reported as a
    // change.
    connect(m_ui->slider_voice, SIGNAL(valueChanged(int)), this, SLOT(dealSliderMove(int)));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    PopupFrame::addDropShadow(m_ui->widget_voice_main);
    connect(Scale::desktop(), &QDesktopWidget::resized, this, &mirror_voice_widget::rezieWindow);
    // Must be stored before applyScale, which reads the member, while setFontScale takes its
    // argument.
    m_scale = float(Scale::factor());
    setFontScale(m_scale);
    applyScale();
}

mirror_voice_widget::~mirror_voice_widget()
{
    delete m_ui;
}

void mirror_voice_widget::setSliderPosition(int position)
{
    // A changed value also runs dealSliderMove, so setting it from code emits sliderMoved too.
    m_ui->slider_voice->setSliderPosition(position);
    // Written here as well because an unchanged value sends no signal. Reading the value back
    // shows the limited one: a position of 130 gives "100%".
    m_ui->labelVol->setText(QString::number(m_ui->slider_voice->value()) + QLatin1Char('%'));
}

void mirror_voice_widget::setFontScale(float scale)
{
    QFont font = m_ui->labelVol->font();
    font.setPixelSize(int(12 * scale));
    font.setWeight(QFont::Normal);
    m_ui->labelVol->setFont(font);
}

void mirror_voice_widget::applyScale()
{
    // At a factor of exactly 1 the form's own size and slider style stand.
    if (m_scale <= 1.0f)
        return;
    // The 16 is the unscaled shadow margin, 8 pixels per side. At 1.5 the popup is 48 + 16 = 64
    // wide and 180 + 16 = 196 high.
    resize(int(32 * m_scale + 16), int(120 * m_scale + 16));
    const int handle = int(12 * m_scale);
    // At 1.5 the handle is 18, the margin int(7.5 + 0.5) = 8 and the radius 9, which makes it
    // round. The negative handle margin below lets it reach beyond the 4-pixel groove.
    const int margin = int((handle - 3) * 0.5 + 0.5);
    const int radius = int(handle * 0.5);
    const QString sheet = QStringLiteral("QSlider{margin-top:%1px;margin-bottom:%1px;}").arg(margin)
        + QStringLiteral("QSlider::add-page:vertical {background: #1c85e8; border-radius:2px;}")
        + QStringLiteral("QSlider::sub-page:vertical { background: rgb(198, 198, 198);border-radius:2px; }")
        + QStringLiteral(" QSlider::groove:vertical {width:4px;border-radius:2px;}")
        + QStringLiteral(" QSlider::handle:vertical {height:%1px;width:%1px;border-radius:%2px;").arg(handle).arg(radius)
        + QStringLiteral("border:1px solid rgba(0, 0, 0, 0.16);background:#ffffff;")
        + QStringLiteral("margin:%1px;}").arg(-margin);
    qDebug() << "sss::" << sheet;
    m_ui->slider_voice->setStyleSheet(sheet);
}

void mirror_voice_widget::dealSliderMove(int value)
{
    qDebug() << "slide value " << value;
    emit sliderMoved(value);
    m_ui->labelVol->setText(QString::number(value) + QLatin1Char('%'));
}

void mirror_voice_widget::rezieWindow(int)
{
    m_scale = float(Scale::factor());
    setFontScale(m_scale);
    applyScale();
}
