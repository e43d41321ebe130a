#pragma once

#include <QSize>
#include <QWidget>

class QLabel;
class QTimer;

// What the small auto-hiding notices share: one line of white text on a dark panel that
// hides itself 3000 ms after it was last shown, sized by the scale factor. They have no
// buttons and tell nobody anything; whoever shows one also places it.
class AutoHideNotice : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHideAfterMs = 3000;

    // Shows the notice and gives it the full time again, also when it is already visible.
    void showToast();
    void hideToast();

    // Runs the font rule of the notices on label: the pixel size 14 s, normal weight.
    static void applyLabelFont(QLabel *label, double s);

    // Gives the label the first family of the application font with id 0, when one is
    // registered. Nothing calls it: the forms' family stands.
    void applyApplicationFont();

public slots:
    void rezieWindow(int screen);
    void slot_hide_self();

protected:
    explicit AutoHideNotice(QWidget *parent);

    // Called by the subclass once its form is built: the translucent panel at its
    // design size, the label the font rule sizes, the timer and the resize connection.
    void setUpNotice(QLabel *label);
    // The panel's size on a 1920 wide screen; an empty size keeps the current one.
    virtual QSize designSize() const = 0;
    // Puts the language's texts back after a language change.
    virtual void retranslate() = 0;
    void applyDesignSize(double s);
    void changeEvent(QEvent *event) override;

private:
    QLabel *m_label = nullptr;
    QTimer *m_hideTimer = nullptr;
};
