/*
 * Shows a volume slider in a popup and reports its value. A changed value arrives in
 * dealSliderMove, which emits sliderMoved and then updates the label; applyScale adapts font, size
 * and style to a larger screen.
 */
#include "widget_voice.h"
#include "ui_widget_voice.h"

#include "DialogScale.h"

#include <QDebug>

widget_voice::widget_voice(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::widget_voice)
{
    ui->setupUi(this);
    ui->slider_voice->setRange(0, 100);
    connect(ui->slider_voice, &QSlider::valueChanged, this, &widget_voice::dealSliderMove);
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
}

widget_voice::~widget_voice()
{
    delete ui;
}

void widget_voice::dealSliderMove(int value)
{
    qDebug() << "slide value " << value;
    emit sliderMoved(value);
    ui->labelVol->setText(QString::number(value));
}

// While the slider tracks, as Qt sliders do by default, a new position also changes the value, so
// this call emits sliderMoved just as a drag does. An unchanged position emits nothing.
void widget_voice::setSliderPosition(int position)
{
    ui->slider_voice->setSliderPosition(position);
}

void widget_voice::applyScale(float factor)
{
    setPixelFont(ui->labelVol, int(factor * 14));
    // Up to a factor of 1 the label font alone is set; size and style sheet stay as they were.
    if (factor <= 1)
        return;
    resize(int(factor * 56), int(factor * 180));
    const int handle = int(factor * 18);
    // Half of what the handle has over the 3px groove, rounded: at factor 2 the handle is 36, the
    // margin int(16.5 + 0.5) = 17 and the radius 18. Negated, it lets the handle stand out on both
    // sides of the groove.
    const int margin = int((handle - 3) / 2.0 + 0.5);
    const int radius = handle / 2;
    const QString sheet = QStringLiteral("QSlider{margin-top:%1px;margin-bottom:%1px;}").arg(margin)
        + QStringLiteral("QSlider::add-page:vertical {background: #DC4B29; border-radius:2px;}")
        + QStringLiteral("QSlider::sub-page:vertical { background: #cccccc;border-radius:2px; }")
        + QStringLiteral(" QSlider::groove:vertical {border: 1px solid #999999; width:3px;border-radius:2px;}")
        + QStringLiteral(" QSlider::handle:vertical {height:%1px;width:%1px;border-radius:%2px;"
                         "border:none;background:#DC4B29;margin:%3px;}")
              .arg(handle)
              .arg(radius)
              .arg(-margin);
    qDebug() << "sss::" << sheet;
    ui->slider_voice->setStyleSheet(sheet);
}
