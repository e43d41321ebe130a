#pragma once

#include <QFont>
#include <QObject>

class QLabel;
class QPushButton;

// Puts single glyphs of the icon font (":/res/fontawesome-webfont.ttf") on labels and buttons.
class IconHelper : public QObject {
    Q_OBJECT
public:
    // The helper always belongs to the application object; the argument is not used.
    explicit IconHelper(QObject *parent = nullptr);

    void setIcon(QLabel *label, QChar glyph, int pointSize);
    void setIcon(QPushButton *button, QChar glyph, int pointSize);

    // The icon family, empty when the font could not be registered.
    QString family() const { return iconFont.family(); }

private:
    QFont iconFont;
};
