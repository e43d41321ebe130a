#pragma once

#include <QDialog>
#include <QList>
#include <QSize>

class QLabel;

// The frame every toast dialog stands on: a frameless, modal, translucent tool window
// whose white card carries a soft shadow, sized by the scale factor, with the title in
// bold and its other texts in the normal weight. Subclasses build their form, hand the
// frame its parts with setUpToast, and report their buttons through signals of their
// own; the main window places and shows them.
class ToastDialog : public QDialog {
    Q_OBJECT
public:
    // The grid margin around the card, in pixels at every scale: room for the shadow.
    static constexpr int kShadowMargin = 8;

    // Shows the toast; a toast already visible is closed first and shown again.
    virtual void showToast();
    // Closes a visible toast without any signal of its own.
    void hideToast();

    // The texts' pixel sizes for the scale: the title bold, the others normal.
    void updateFonts(float scale);
    // Gives the texts the first family of the application font with id 0, when one is
    // registered. Nothing calls it: the forms' family stands.
    void applyApplicationFont();

    // The size of the card on a 1920 wide screen.
    QSize cardDesignSize() const { return m_cardDesignSize; }

public slots:
    void rezieWindow(int screen);

protected:
    ToastDialog(QWidget *parent, QSize cardDesignSize);

    // Called by the subclass once its form is built: the card that carries the shadow,
    // the title and the other texts whose fonts the toast sets (titlePixels is the
    // title's design pixel size).
    void setUpToast(QWidget *card, QLabel *title, const QList<QWidget *> &texts, int titlePixels = 14);
    // Puts the language's texts back after a language change.
    virtual void retranslate() = 0;
    // Sizes what the form cannot scale by itself, before the toast is resized.
    virtual void resizeExtras(double s);
    void changeEvent(QEvent *event) override;

private:
    void applySize(double s);

    QSize m_cardDesignSize;
    QLabel *m_title = nullptr;
    QList<QWidget *> m_texts;
    int m_titlePixels = 14;
};
