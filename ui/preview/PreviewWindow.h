#pragma once

#include "desktop_preview_control.h"

#include <QPoint>
#include <QWidget>

class CommandChannelSlot;
class MyLineEdit;
class PreviewDrawWidget;
class QLabel;
class QPushButton;
class ReceiverScreenshot;
class ScreenShotToastWidget;
class desktop_eventhelper;
class desktop_preview_bottom_menubar;
class desktop_preview_menubar;
class desktop_preview_second_menubar;

// What both preview windows share: a frameless window with a blue title bar that moves and
// resizes itself, the receiver's screen below it, and everything that controls the receiver
// from there (touches, keys and text, the tool bar, drawing mode and the pen bar) over the
// command channel of the running preview, plus the receiver screenshot and its notices.
class PreviewWindow : public QWidget, public desktop_preview_control {
    Q_OBJECT
public:
    // The edge or corner under the pointer, which an edge drag moves; None inside.
    enum EdgeRegion { Top, Bottom, Left, Right, TopLeft, BottomLeft, BottomRight, TopRight, None };

    static constexpr int kDesignWidth = 998;
    static constexpr int kDesignHeight = 602;
    static constexpr int kTitleHeight = 40;
    static constexpr int kBorderWidth = 4;
    // The receiver's key codes for Home and Back.
    static constexpr int kKeyHome = 3;
    static constexpr int kKeyBack = 4;

    ~PreviewWindow() override;

    void setTouchEnabled(bool enabled) override;
    void setServerRotation(int degrees) override;
    void setMainWindow(CorvaneMainWindow *mainWindow) override;
    void notifyFeatureDisabled() override;
    void showWindow() override;
    WId windowId() override;

    bool touchEnabled() const { return m_touchEnabled; }
    int serverRotation() const { return m_serverRotation; }
    QString serverIp() const { return m_serverIp; }
    desktop_eventhelper *eventHelper() const;
    desktop_preview_menubar *menubar() const { return m_menubar; }
    desktop_preview_second_menubar *secondMenubar() const { return m_secondMenubar; }
    desktop_preview_bottom_menubar *bottomMenubar() const { return m_bottomMenubar; }
    PreviewDrawWidget *drawWidget() const { return m_drawWidget; }
    MyLineEdit *inputEdit() const { return m_inputEdit; }
    ScreenShotToastWidget *toastSaved() const { return m_toastSaved; }
    ScreenShotToastWidget *toastFailed() const { return m_toastFailed; }
    ReceiverScreenshot *screenshot() const { return m_screenshot; }
    QWidget *picture() const { return m_form.picture; }
    bool isMenubarShown() const { return m_menubarShown; }
    bool isWindowMaximized() const { return m_maximized; }
    EdgeRegion edgeRegion() const { return m_edgeRegion; }

public slots:
    void closeButtonEvent(bool checked);
    // Centred at the design size, or portrait for a receiver turned by 90 or 270 degrees.
    virtual void showNormalWindow();
    void onMenuClicked(int index);
    void onMousePressed();
    void onSecondMenuClicked(int index);
    void onBottomMenuClicked(int index);
    void inputStringEvent(const QString &text);
    void keySendEvent(int code);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void on_btn_win_min_clicked();
    void on_btn_win_resize_clicked();
    void on_btn_win_close_clicked();

protected:
    // The widgets of the subclass's form that the shared code works on.
    struct Form {
        QWidget *title = nullptr;
        QWidget *picture = nullptr;
        QWidget *iconBox = nullptr;
        QLabel *titleIcon = nullptr;
        QWidget *buttonBox = nullptr;
        QPushButton *btnMin = nullptr;
        QPushButton *btnResize = nullptr;
        QPushButton *btnClose = nullptr;
    };
    // Where the two windows differ.
    struct Traits {
        int normalWidth = kDesignWidth;
        // Distance of a fresh screenshot notice from the bottom edge.
        int noticeOffset = 76;
        // The pointer entering the picture ends a resize look left from the frame.
        bool enterResetsEdge = true;
        bool inputWheelFocus = true;
        // "Resize event..." in the levelled log rather than the debug output.
        bool resizeToLog = false;
    };

    // The shared widgets of a window's generated form: both forms name them alike.
    template <typename FormUi>
    static Form formOf(FormUi *ui)
    {
        Form form;
        form.title = ui->widget_title;
        form.picture = ui->imageLabel;
        form.iconBox = ui->widget_icon;
        form.titleIcon = ui->label_title_icon;
        form.buttonBox = ui->widget_button;
        form.btnMin = ui->btn_win_min;
        form.btnResize = ui->btn_win_resize;
        form.btnClose = ui->btn_win_close;
        return form;
    }

    explicit PreviewWindow(QWidget *parent);
    // The construction steps that need the subclass's form.
    void buildPreview(const Form &form, const Traits &traits);

    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    CommandChannelSlot *channels() const { return m_channels; }
    // The window shown for a new run: normal geometry 100 ms later, and the input field
    // focused unless the receiver is this PC itself.
    void showStarted(const QString &receiverIp, const QString &localIp);
    // The tool bar back in control mode, the window and the pen bar hidden.
    void hideStopped();
    // "<class>::<what>" at Debug level.
    void logDebug(const char *what) const;

    QString m_serverIp;
    int m_serverRotation = 0;

private:
    void buildBars();
    void runToolAction(int index);
    void placePenBar();
    void showScreenshotNotice(bool saved);
    void placeNotice(ScreenShotToastWidget *notice, int offset);
    void setEdgeRegion(EdgeRegion region);
    void updateEdgeRegion(const QPoint &global);
    void edgeDragStep(const QPoint &global);
    void applyTitleBarSizes(int k);
    void filterMouse(QObject *watched, QMouseEvent *event);
    static void enableTracking(QWidget *parent);

    Form m_form;
    Traits m_traits;
    CorvaneMainWindow *m_mainWindow = nullptr;
    CommandChannelSlot *m_channels;
    desktop_preview_menubar *m_menubar = nullptr;
    desktop_preview_second_menubar *m_secondMenubar = nullptr;
    desktop_preview_bottom_menubar *m_bottomMenubar = nullptr;
    bool m_touchEnabled = true;
    PreviewDrawWidget *m_drawWidget = nullptr;
    MyLineEdit *m_inputEdit = nullptr;
    ScreenShotToastWidget *m_toastFailed = nullptr;
    ScreenShotToastWidget *m_toastSaved = nullptr;
    ReceiverScreenshot *m_screenshot = nullptr;
    bool m_menubarShown = true;
    QPoint m_dragOffset;
    bool m_mousePressed = false;
    bool m_maximized = false;
    EdgeRegion m_edgeRegion = None;
};
