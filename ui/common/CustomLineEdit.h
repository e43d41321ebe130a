#pragma once

#include <QLineEdit>
#include <QProxyStyle>

class QTimer;

// Hides the platform caret: the field paints its own.
class CustomLineEditProxyStyle : public QProxyStyle {
    Q_OBJECT
public:
    CustomLineEditProxyStyle();
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};

// The single-line input field with a blue blinking caret of its own, sized from the
// scale factor. Its users set font, style, validator and limits.
class CustomLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CustomLineEdit(QWidget *parent);
    ~CustomLineEdit() override;

    bool caretPhase() const { return m_caretPhase; }
    // The blink period in ms; 0 when the platform does not blink (the caret stays on).
    int blinkIntervalMs() const;
    // Whether the caret is blinking now: only while the field is shown and has focus.
    bool isBlinking() const;

public slots:
    void slotUpdateCursorRect();
    void slotTextEdit(const QString &text);
    void rezieWindow(int screen);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void blinkIfFocusedAndShown();

    CustomLineEditProxyStyle *m_proxyStyle;
    QTimer *m_blinkTimer;
    bool m_caretPhase = false;
};
