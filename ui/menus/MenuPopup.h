#pragma once

#include <QSize>
#include <QWidget>

// A small menu popup (settings, language, invitation, mirror source): a frameless tool
// window, translucent around a white panel with a drop shadow, sized from its content size
// in design pixels times the scale factor plus room for the shadow. It follows the desktop's
// size changes.
class MenuPopup : public QWidget {
    Q_OBJECT
public:
    // The factor the popup was last sized with.
    float scale() const { return m_scale; }

public slots:
    void rezieWindow(int screen);

protected:
    MenuPopup(QWidget *parent, QSize contentSize);
    // Called once the form is built: window kind, size, shadow on the panel, resize tracking.
    void setUpFrame(QWidget *panel);

private:
    void applySize();

    QSize m_contentSize;
    float m_scale = 1.0f;
};
