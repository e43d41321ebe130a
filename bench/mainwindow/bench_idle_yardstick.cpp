// The yardstick of the idle figures: the smallest Qt Widgets program that does at rest what
// the program must do there, so that a figure can be read against what the machine charges
// for it (a wakeup costs several times more on some virtual machines than on others). A small
// window in the screen's top left corner, clear of the main window; with --spinner, one
// 18-pixel spinner turned and repainted every 100 ms as the receiver list's title row does;
// and --wakers N threads that each wake every 100 ms, as the discovery loop, the messenger's
// reader and the keep-alive do, the first of them looking for datagrams on a UDP socket as
// discovery does.
//   bench_idle_yardstick [--spinner] [--wakers N]
#include <QApplication>
#include <QCommandLineParser>
#include <QNetworkDatagram>
#include <QPainter>
#include <QThread>
#include <QTimer>
#include <QUdpSocket>
#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

namespace {

class Spinner : public QWidget {
public:
    explicit Spinner(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            m_angle = (m_angle + 10) % 360;
            update();
        });
        timer->start(100);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.translate(width() / 2.0, height() / 2.0);
        painter.rotate(m_angle);
        painter.fillRect(QRectF(-6, -2, 12, 4), QColor(24, 144, 255));
    }

private:
    int m_angle = 0;
};

class Waker : public QThread {
public:
    explicit Waker(bool readsDatagrams)
        : m_readsDatagrams(readsDatagrams)
    {
    }
    ~Waker() override
    {
        m_stop = true;
        wait();
    }

protected:
    void run() override
    {
        QUdpSocket socket;
        if (m_readsDatagrams)
            socket.bind(QHostAddress(QHostAddress::AnyIPv4), 0);
        while (!m_stop) {
            if (m_readsDatagrams) {
                while (socket.hasPendingDatagrams())
                    socket.receiveDatagram();
            }
            QThread::msleep(100);
        }
    }

private:
    const bool m_readsDatagrams;
    std::atomic<bool> m_stop { false };
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption spinnerOption(QStringLiteral("spinner"), QStringLiteral("Turn one spinner."));
    const QCommandLineOption wakersOption(QStringLiteral("wakers"), QStringLiteral("Threads waking every 100 ms."),
                                          QStringLiteral("N"), QStringLiteral("0"));
    parser.addOptions({ spinnerOption, wakersOption });
    parser.process(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Idle yardstick"));
    window.setGeometry(0, 0, 420, 300);
    if (parser.isSet(spinnerOption))
        (new Spinner(&window))->setGeometry(200, 120, 18, 18);
    window.show();

    std::vector<std::unique_ptr<Waker>> wakers;
    for (int i = 0; i < parser.value(wakersOption).toInt(); ++i) {
        wakers.push_back(std::make_unique<Waker>(i == 0));
        wakers.back()->start();
    }
    return app.exec();
}
