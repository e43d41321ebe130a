#include "DialogAbout.h"
#include "DialogChangeName.h"
#include "DialogInstallDriver.h"
#include "DialogLoading.h"
#include "DialogPassword.h"
#include "DialogPublic.h"
#include "DialogReconnect.h"
#include "DrawControlDialog.h"
#include "DrawWindow.h"
#include "OpenWindow.h"
#include "PassWorddialog.h"
#include "ScreenRows.h"
#include "UpdateMessageDialog.h"
#include "UpdateProgressDialog.h"
#include "messageBox.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

// Run once per Xvfb screen size: the frameless dialogs scale once, when built, from the
// screen's long side (a portrait 1080 x 1920 screen gives the same as 1920 x 1080); the
// title-bar dialogs from a quarter of its width.
class TestDormantSizes : public QObject {
    Q_OBJECT
private:
    // Index of the primary screen in every table below.
    int row() const
    {
        const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
        const QList<QSize> screens { { 1920, 1080 }, { 2560, 1440 }, { 3840, 2160 }, { 1080, 1920 } };
        return screens.indexOf(screen);
    }

    static int pixels(QWidget *dialog, const char *name)
    {
        const QWidget *widget = dialog->findChild<QWidget *>(QLatin1String(name));
        if (!widget)
            qFatal("no child %s", name);
        return widget->font().pixelSize();
    }

    template <typename Dialog>
    void check(const QList<QSize> &sizes, const QList<QList<int>> &fonts, const QList<const char *> &names)
    {
        const int screen = row();
        Dialog dialog(nullptr);
        QCOMPARE(dialog.size(), sizes.at(screen));
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(pixels(&dialog, names.at(i)), fonts.at(screen).at(i));
    }

private slots:
    void initTestCase() { QVERIFY2(row() >= 0, corvane::test::noRowForThisScreen()); }

    void nameDialog()
    {
        check<DialogChangeName>({ { 320, 340 }, { 419, 445 }, { 619, 658 }, { 320, 340 } },
            { { 18, 14, 16 }, { 23, 18, 21 }, { 35, 27, 31 }, { 18, 14, 16 } }, { "label_name", "label_tip", "btn_ok" });
    }

    void passwordDialog()
    {
        check<DialogPassword>({ { 320, 220 }, { 419, 286 }, { 619, 419 }, { 320, 220 } },
            { { 18, 16, 14 }, { 23, 21, 18 }, { 35, 31, 27 }, { 18, 16, 14 } }, { "lineEdit", "btn_ok", "label_empty" });
    }

    void publicDialog()
    {
        check<DialogPublic>({ { 370, 220 }, { 485, 285 }, { 718, 418 }, { 370, 220 } }, { { 16 }, { 21 }, { 31 }, { 16 } },
            { "label_msg_msg" });
    }

    void installDriverDialog()
    {
        check<DialogInstallDriver>({ { 370, 220 }, { 485, 285 }, { 718, 418 }, { 370, 220 } },
            { { 15 }, { 19 }, { 29 }, { 15 } }, { "label_msg" });
    }

    void reconnectDialog()
    {
        check<DialogReconnect>({ { 370, 220 }, { 485, 285 }, { 718, 418 }, { 370, 220 } },
            { { 16 }, { 21 }, { 31 }, { 16 } }, { "btn_cancel_request" });
    }

    void loadingDialog()
    {
        check<DialogLoading>({ { 320, 220 }, { 419, 286 }, { 619, 419 }, { 320, 220 } },
            { { 16 }, { 21 }, { 31 }, { 16 } }, { "label_loading" });
    }

    void aboutDialog()
    {
        check<DialogAbout>({ { 400, 430 }, { 524, 563 }, { 776, 835 }, { 400, 430 } },
            { { 16, 18, 12 }, { 21, 23, 15 }, { 31, 35, 23 }, { 16, 18, 12 } }, { "label_title", "label_plovex", "label_ver" });
    }

    // A quarter of the screen's width, without a floor: the update offer 4 : 3, the download's
    // progress 3 : 1.
    void updateDialogs()
    {
        check<UpdateMessageDialog>({ { 480, 360 }, { 640, 480 }, { 960, 720 }, { 270, 202 } }, { {}, {}, {}, {} }, {});
        check<UpdateProgressDialog>({ { 480, 160 }, { 640, 213 }, { 960, 320 }, { 270, 90 } }, { {}, {}, {}, {} }, {});
    }

    // Width based: a quarter of the screen's width, at least 400.
    void titleBarDialogs()
    {
        check<PassWorddialog>({ { 360, 180 }, { 480, 240 }, { 720, 360 }, { 300, 150 } }, { {}, {}, {}, {} }, {});
        const int screen = row();
        const QList<QSize> boxes { { 480, 156 }, { 640, 208 }, { 960, 312 }, { 400, 130 } };
        auto *box = new messageBox(nullptr);
        QCOMPARE(box->size(), boxes.at(screen));
        delete box;
    }

    // The annotation kit: the palette and the open button from a quarter of the screen's
    // width (at least 400), the drawing window as large as the screen.
    void annotationKit()
    {
        const int screen = row();
        const QList<QSize> palettes { { 300, 180 }, { 400, 240 }, { 600, 360 }, { 250, 150 } };
        const QList<int> openSides { 72, 96, 144, 60 };
        DrawWindow window;
        QCOMPARE(window.size(), QGuiApplication::primaryScreen()->geometry().size());
        QCOMPARE(window.toolPalette()->size(), palettes.at(screen));
        QCOMPARE(window.toolPalette()->minimumSize(), window.toolPalette()->maximumSize());
        QCOMPARE(window.reopenButton()->size(), QSize(openSides.at(screen), openSides.at(screen)));
    }
};

QTEST_MAIN(TestDormantSizes)
#include "test_dormant_sizes.moc"
