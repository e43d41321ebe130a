#pragma once

#include <QLabel>

// A label that reports a left-button press and release less than 300 ms apart as a click.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(QWidget *parent);

    // Millisecond tick counts of a press and its release (unsigned 32-bit, so a wrap
    // between them still measures the true difference).
    static bool isClick(quint32 pressTick, quint32 releaseTick);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    quint32 pressTime = 0;
};
