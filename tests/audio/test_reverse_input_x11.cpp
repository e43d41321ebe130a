/*
 * Sends box messages through a pointercontrl into the real X server and looks at what a
 * full-screen Qt window receives. The service callback answers false, so the input is injected
 * here instead of being relayed. One window serves both tests; it must be active before keys are
 * sent, and its records are cleared before each test.
 */
#include "BoxReverseInput.h"
#include "DataFolder.h"
#include "ReceiverBox.h"
#include "Settings.h"
#include "TestEnv.h"
#include "TouchAble.h"
#include "pointercontrl.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QtTest>

namespace {

using corvane::test::kWaitMs;

// A window over the whole 1280 x 720 screen that writes down what reaches it.
class InputWindow : public QWidget {
public:
    QStringList clicks;
    QString text;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // Global coordinates are noted, so the result is a place on the screen whatever the
        // window's own position.
        clicks << QStringLiteral("%1 %2,%3")
                      .arg(event->button() == Qt::LeftButton ? QStringLiteral("left") : QStringLiteral("other"))
                      .arg(event->globalPos().x())
                      .arg(event->globalPos().y());
    }
    // Keys that produce no text leave no trace here.
    void keyPressEvent(QKeyEvent *event) override { text += event->text(); }
};

} // namespace

class TestReverseInputX11 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        corvane::test::initTestApplication();
        QVERIFY(corvane::ensureDataFolder());
        m_window.setWindowFlags(Qt::FramelessWindowHint);
        m_window.setGeometry(0, 0, 1280, 720);
        m_window.show();
        m_window.activateWindow();
        // Keys go to the active window, so without this wait the first ones could be lost.
        QVERIFY(QTest::qWaitForWindowActive(&m_window, kWaitMs));
    }
    void init()
    {
        // nothingWhileInputIsOff() leaves this global false, which would silence a test run after
        // it.
        gTouchAble = true;
        m_window.clicks.clear();
        m_window.text.clear();
    }

    void injectsClicksAndKeys()
    {
        ReceiverBox box;
        BoxReverseInput *input = box.reverseInput();
        pointercontrl reverse(box.address().toString(), [](const QString &) { return false; });
        QVERIFY(input->waitForClient(kWaitMs));

        // Type 3 moves and type 5 clicks at 960 * 1280 / 1920 = 640. The touch goes down and up at
        // 480, which gives 320, and counts as a left click.
        input->send(BoxReverseInput::mouseMessage(3, 960, 540) + BoxReverseInput::mouseMessage(5, 960, 540)
                    + BoxReverseInput::touchMessage(0, 480, 270) + BoxReverseInput::touchMessage(1, 480, 270));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.clicks, (QStringList { "left 640,360", "left 320,180" }), kWaitMs);

        input->send(BoxReverseInput::keysymMessage('q', true) + BoxReverseInput::keysymMessage('q', false)
                    + BoxReverseInput::keyCodeMessage(4095 + 'Z', true)
                    + BoxReverseInput::keyCodeMessage(4095 + 'Z', false));
        // The virtual key Z arrives without Shift and so types a small z. The text keeps growing,
        // so the next comparison includes these letters.
        QTRY_COMPARE_WITH_TIMEOUT(m_window.text, QStringLiteral("qz"), kWaitMs);
        input->send(BoxReverseInput::unicodeMessage(0xe9));
        QTRY_COMPARE_WITH_TIMEOUT(m_window.text, QStringLiteral("qz\u00e9"), kWaitMs);
    }

    void nothingWhileInputIsOff()
    {
        gTouchAble = false;
        ReceiverBox box;
        BoxReverseInput *input = box.reverseInput();
        pointercontrl reverse(box.address().toString(), [](const QString &) { return false; });
        QVERIFY(input->waitForClient(kWaitMs));
        input->send(BoxReverseInput::mouseMessage(5, 100, 100) + BoxReverseInput::keysymMessage('x', true)
                    + BoxReverseInput::keysymMessage('x', false));
        // Nothing is expected, so the test can only give the input time to arrive.
        QTest::qWait(400);
        QVERIFY(m_window.clicks.isEmpty());
        QVERIFY(m_window.text.isEmpty());
    }

private:
    // A widget needs a QApplication first; QTEST_MAIN creates it before the test object.
    InputWindow m_window;
};

QTEST_MAIN(TestReverseInputX11)
#include "test_reverse_input_x11.moc"
