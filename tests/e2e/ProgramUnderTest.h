#pragma once

#include "InputInjector.h"

#include <QDateTime>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

class BoxNamespace;

// The sender as a user starts it, on the test's X server, and the hands that drive it:
// clicks at points of the window (design pixels at scale 1, the window centred on the
// screen), typed text and keys through XTest, its log read back from the data folder,
// and screenshots of the window for the gallery.
class ProgramUnderTest {
public:
    static constexpr int kWindowWidth = 1000;
    static constexpr int kWindowHeight = 800;

    ProgramUnderTest();
    ~ProgramUnderTest();
    ProgramUnderTest(const ProgramUnderTest &) = delete;
    ProgramUnderTest &operator=(const ProgramUnderTest &) = delete;

    // Started with the box's network up and its window painted.
    bool startOnBoxNetwork(QString *error);
    // Connects to the receiver at address as a presenter does: a click on the prompt, the
    // address typed, Return; true once connected.
    bool connectByTyping(const QString &address);
    QProcess &process() { return m_process; }
    // True once the program has ended, also when it ended while a click was still waiting.
    bool waitForExit();
    // Ends the program; with CORVANE_E2E_DUMP_LOG set its log goes to the test's output
    // first, for a run that needs explaining.
    void stop();

    // The window's top-left corner on the screen.
    QPoint windowOrigin() const;
    // A left click at a point of the window.
    void click(const QPoint &windowPoint);
    void type(const QString &text);
    // Printable ASCII text, capitals and signs included, on the test server's US layout.
    void typeText(const QString &text);
    void pressKey(quint32 keysym);

    // The log lines written since start.
    QStringList logLines() const;
    // Waits until a log line contains text (after the first skip such lines).
    bool waitForLog(const QString &text, int count = 1, int timeoutMs = 20000) const;
    int logCount(const QString &text) const;
    // The lines of one status code ("Notify Status: 3" is not one of 34).
    int statusCount(int code) const;
    bool waitForStatus(int code, int count) const;
    // When a log line was written.
    static QDateTime logTime(const QString &line);

    // The window as the screen shows it, saved as <gallery>/<name>.png.
    void screenshot(const QString &name) const;
    // What the screen shows of a rectangle of the window.
    QImage grabWindowPart(const QRect &windowRect) const;
    // The same once it is painted (not one flat colour) and has stopped changing: a slow
    // program (sanitizers, a loaded machine) may still be painting its first picture.
    QImage grabSettledWindowPart(const QRect &windowRect) const;
    // The whole screen (the program's other windows too), and saved like screenshot().
    QImage grabScreen() const;
    void screenshotScreen(const QString &name) const;

private:
    bool start(QString *error);

    QProcess m_process;
    std::unique_ptr<corvane::platform::InputInjector> m_input;
    qint64 m_logStart = 0;
};

// The box's namespace set up with the box ready for a connection that goes on to mirroring,
// then the program started on its network.
bool startWithBoxReadyForMirroring(BoxNamespace &boxNetns, ProgramUnderTest &program, QString *error);
