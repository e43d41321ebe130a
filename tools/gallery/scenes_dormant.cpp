// The dormant dialogs and tools, in the states a caller would bring them to.
#include "AppListView.h"
#include "DialogAbout.h"
#include "DialogChangeName.h"
#include "DialogInstallDriver.h"
#include "DialogLoading.h"
#include "DialogPassword.h"
#include "DialogPublic.h"
#include "DialogReconnect.h"
#include "DrawControlDialog.h"
#include "DrawWindow.h"
#include "Gallery.h"
#include "IPCtrl.h"
#include "IconHelper.h"
#include "LineEdit.h"
#include "OpenWindow.h"
#include "PassWorddialog.h"
#include "ScribbleArea.h"
#include "Settings.h"
#include "messageBox.h"
#include "widget_voice.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QtMath>

namespace {

// Registers gallery scenes that build a widget, bring it to one state and hand it to the shot with
// addWindow. A state is reached through the widget's own methods, by emitting its status signal,
// or by looking up a child by object name and changing it. Those lookups use the result at once,
// so the names must match the widget's form: a renamed child breaks the scene when it runs, not
// when it is compiled. Objects that must exist but are not drawn go to shot.keep instead.
void showPage(QWidget *dialog, int page)
{
    dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->setCurrentIndex(page);
}

// Works for a dialog whose input is named lineEdit. With several fields of that name findChild
// returns just one, so other fields need their own lookup.
void setField(QWidget *dialog, const QString &text)
{
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEdit"))->setText(text);
}

// A left-button stroke through the points, as the presenter draws it.
void drawStroke(QWidget *canvas, const QList<QPoint> &points)
{
    // The events live on the stack, which is right for sendEvent: it delivers before it returns
    // and takes no ownership. The position is given twice, local to the canvas and mapped to the
    // screen.
    auto send = [canvas](QEvent::Type type, const QPoint &at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, canvas->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    };
    // The list must hold at least one point, because first() and last() are read without a check.
    send(QEvent::MouseButtonPress, points.first(), Qt::LeftButton, Qt::LeftButton);
    // A move reports no button as its cause but the left one as held, which is how Qt tells a drag
    // from a hover. A single point gives no moves, just a press and a release at the same place.
    for (const QPoint &point : points.mid(1))
        send(QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
    // On release the left button is the cause and is no longer among the held ones, so the last
    // argument is empty.
    send(QEvent::MouseButtonRelease, points.last(), Qt::LeftButton, Qt::NoButton);
}

// The annotation kit as a caller sets it up: the window shown, the tools at the top right.
DrawWindow *newAnnotationKit()
{
    // The tools are placed after show, when the window has its geometry on the screen. The caller
    // receives the window and must pass it to the shot, by addWindow or keep.
    auto *window = new DrawWindow;
    window->show();
    window->placeTools();
    return window;
}

} // namespace

GALLERY_SCENE("dormant/password-small-prompt")
{
    auto *dialog = new PassWorddialog(nullptr);
    emit dialog->SignalNotifyStatus(1); // back on the prompt page, as an open operation leaves it
    // tr looks the key up in the dialog's own translation context; without a loaded translation
    // the key itself would appear in the picture.
    dialog->findChild<QLabel *>(QStringLiteral("label"))->setText(PassWorddialog::tr("str_input_password"));
    setField(dialog, QStringLiteral("ab12"));
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/password-small-refused")
{
    auto *dialog = new PassWorddialog(nullptr);
    setField(dialog, QStringLiteral("wrong1"));
    // Qt signals are public, so the scene can emit the dialog's status itself: -1 for the refusal
    // here, 0 while checking and 1 for the prompt.
    emit dialog->SignalNotifyStatus(-1);
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/password-small-checking")
{
    auto *dialog = new PassWorddialog(nullptr);
    emit dialog->SignalNotifyStatus(0);
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/password-input")
{
    auto *dialog = new DialogPassword(nullptr);
    dialog->resetInput();
    // The name goes in after translation, so a translated sentence may put %1 wherever its grammar
    // needs it.
    dialog->findChild<QLabel *>(QStringLiteral("label_title"))
        ->setText(DialogPassword::tr("input %1 password").arg(QStringLiteral("Meeting Room 3")));
    setField(dialog, QStringLiteral("AB12CD"));
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/password-input-empty")
{
    auto *dialog = new DialogPassword(nullptr);
    dialog->resetInput();
    dialog->findChild<QLabel *>(QStringLiteral("label_title"))->setText(DialogPassword::tr("input password"));
    // Calling show on a child of a dialog not yet visible just clears its hidden state; the label
    // appears together with the dialog.
    dialog->findChild<QLabel *>(QStringLiteral("label_empty"))->show();
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/password-checking")
{
    auto *dialog = new DialogPassword(nullptr);
    emit dialog->SignalNotifyStatus(0);
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/password-retry")
{
    auto *dialog = new DialogPassword(nullptr);
    dialog->showRetryOnly();
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/password-error-page")
{
    auto *dialog = new DialogPassword(nullptr);
    // Pages count from 0, so this is the third one. Reordering the pages in the form would change
    // what this scene shows.
    showPage(dialog, 2);
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/message-box")
{
    auto *box = new messageBox(nullptr);
    box->setMessage(QStringLiteral("The file was shared with Meeting Room 3."));
    shot.addWindow(box);
}

GALLERY_SCENE("dormant/message-box-about")
{
    auto *box = new messageBox(nullptr);
    box->setAboutText();
    shot.addWindow(box);
}

GALLERY_SCENE("dormant/change-name")
{
    // Saved before the dialog exists, so the name is there whether it is read on construction or
    // by loadName.
    saveClientName(QStringLiteral("Lab PC 7"));
    auto *dialog = new DialogChangeName(nullptr);
    dialog->loadName();
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/change-name-empty")
{
    auto *dialog = new DialogChangeName(nullptr);
    // Emptied explicitly, so the picture does not depend on a name that the dialog may have filled
    // in.
    setField(dialog, QString());
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/public-confirm")
{
    auto *dialog = new DialogPublic(nullptr);
    dialog->showConfirm(QString(), QStringLiteral("Meeting Room 3 invites you to cast your screen."));
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/public-request")
{
    auto *dialog = new DialogPublic(nullptr);
    dialog->showRequest(QString(), QStringLiteral("Waiting for Meeting Room 3 to allow the cast..."));
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/public-message")
{
    auto *dialog = new DialogPublic(nullptr);
    dialog->showMessage(QString(), QStringLiteral("The receiver has switched casting off."));
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/about")
{
    shot.addWindow(new DialogAbout(nullptr));
}

GALLERY_SCENE("dormant/reconnect")
{
    auto *dialog = new DialogReconnect(nullptr);
    // Three calls, for attempt 0, 1 and 2, show a retry under way rather than the dialog's initial
    // state.
    for (int attempt = 0; attempt < 3; ++attempt)
        dialog->nextAttempt();
    shot.addWindow(dialog);
}

GALLERY_SCENE("dormant/loading-connecting")
{
    auto *dialog = new DialogLoading(nullptr);
    dialog->showLoading(true);
    shot.addWindow(dialog);
    // Set after addWindow, which works because the shot reads its fields once the scene has
    // returned.
    shot.settleMs = 500;
}

GALLERY_SCENE("dormant/loading-checking")
{
    auto *dialog = new DialogLoading(nullptr);
    dialog->showLoading(false);
    shot.addWindow(dialog);
    shot.settleMs = 500;
}

GALLERY_SCENE("dormant/ip-entry")
{
    auto *host = new QWidget;
    host->setStyleSheet(QStringLiteral("background:white;"));
    auto *entry = new IPCtrl(host);
    entry->setGeometry(12, 12, 312, 37); // the form's own size
    // Parts and names are matched by index: 192 goes to lineEdit, 168 to lineEdit_2, 1 to
    // lineEdit_3, and lineEdit_4 stays empty for a half-typed address.
    const QStringList parts { QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("1"), QString() };
    const QStringList names { QStringLiteral("lineEdit"), QStringLiteral("lineEdit_2"), QStringLiteral("lineEdit_3"),
        QStringLiteral("lineEdit_4") };
    for (int i = 0; i < 4; ++i)
        entry->findChild<QLineEdit *>(names.at(i))->setText(parts.at(i));
    // Leaves the same margin of 12 on all sides: 12 + 312 + 12 = 336 wide and 12 + 37 + 12 = 61
    // high.
    host->resize(336, 61);
    shot.addWindow(host);
}

GALLERY_SCENE("dormant/volume-popup")
{
    auto *popup = new widget_voice(nullptr);
    popup->applyScale(1.5f);
    popup->setSliderPosition(60);
    shot.addWindow(popup);
}

GALLERY_SCENE("dormant/window-list")
{
    // The desktop's windows: a few of the gallery's own stand in for applications.
    for (const QString &title : { QStringLiteral("Quarterly report - Editor"), QStringLiteral("Slides: Kick-off"),
             QStringLiteral("Browser") }) {
        // Titled, given an icon and shown before the list is built, so that the list finds them on
        // the desktop. They are kept rather than added, as the picture is of the list alone.
        auto *application = new QWidget;
        application->setWindowTitle(title);
        application->setWindowIcon(QIcon(QStringLiteral(":/res/res/icon.png")));
        application->resize(200, 100);
        application->show();
        shot.keep(application);
    }
    auto *list = new AppListView(nullptr);
    list->resize(360, 240);
    shot.addWindow(list);
}

GALLERY_SCENE("dormant/icon-glyphs-and-key-field")
{
    auto *host = new QWidget;
    host->setStyleSheet(QStringLiteral("background:white;"));
    auto *layout = new QHBoxLayout(host);
    auto *icons = new IconHelper(nullptr); // belongs to the application object
    shot.keep(icons);
    // These code points lie in Unicode's private use area, so they only give a picture in the icon
    // font that defines them.
    for (const ushort glyph : { 0xf015, 0xf013, 0xf028, 0xf00d }) {
        auto *label = new QLabel(host);
        icons->setIcon(label, QChar(glyph), 18);
        layout->addWidget(label);
    }
    auto *field = new LineEdit(host);
    field->setText(QStringLiteral("123 456"));
    layout->addWidget(field);
    shot.addWindow(host);
}

GALLERY_SCENE("dormant/install-driver")
{
    shot.addWindow(new DialogInstallDriver(nullptr));
}

// The annotation kit over the whole screen: a red pen of width 6 has circled a spot and
// underlined a line; the palette sits at the top right.
GALLERY_SCENE("dormant/annotation-drawing")
{
    DrawWindow *window = newAnnotationKit();
    DrawControlDialog *palette = window->toolPalette();
    // click() emits the same signals as a real click, so the palette passes the colour on by its
    // usual route. Colour and width are set before the strokes because they are meant to apply to
    // them.
    palette->findChild<QPushButton *>(QStringLiteral("btn_color_2"))->click();
    palette->findChild<QSlider *>(QStringLiteral("horizontalSlider"))->setValue(6);
    window->reopenButton()->hide();
    QList<QPoint> circle;
    // Steps of 10 degrees from 0 to 360 inclusive give 37 points. The first is (580, 360), 90
    // degrees gives (420, 450), and 360 degrees returns to (580, 360), which closes the outline.
    for (int degrees = 0; degrees <= 360; degrees += 10) {
        const double radians = qDegreesToRadians(double(degrees));
        circle << QPoint(420 + int(160 * qCos(radians)), 360 + int(90 * qSin(radians)));
    }
    drawStroke(window->drawingCanvas(), circle);
    // A stroke of its own, with its own press and release, so no line joins it to the circle.
    drawStroke(window->drawingCanvas(), { { 240, 560 }, { 500, 566 }, { 760, 560 } });
    shot.addWindow(window);
    shot.addWindow(palette);
}

GALLERY_SCENE("dormant/annotation-mouse-mode")
{
    DrawWindow *window = newAnnotationKit();
    window->reopenButton()->hide();
    DrawControlDialog *palette = window->toolPalette();
    palette->findChild<QPushButton *>(QStringLiteral("btn_color_3"))->click();
    // Clicked after the colour, so the palette is drawn with mouse mode as its latest choice.
    palette->findChild<QPushButton *>(QStringLiteral("btn_mouse"))->click();
    shot.keep(window);
    shot.addWindow(palette);
}

// Put away: only the button that brings the kit back is on the screen.
GALLERY_SCENE("dormant/annotation-put-away")
{
    DrawWindow *window = newAnnotationKit();
    // Shown first, so that the click on btn_hide puts away a palette that is really open.
    window->toolPalette()->show();
    window->toolPalette()->findChild<QPushButton *>(QStringLiteral("btn_hide"))->click();
    shot.keep(window);
    shot.addWindow(window->reopenButton());
}
