// The yardstick of the idle figure on the receiver list: the smallest Qt Widgets program that
// does at rest what the program must do there, so that the figure can be read against what
// the machine charges for it (a wakeup costs several times more on some virtual machines
// than on others). A small window in the screen's top left corner, clear of the main window,
// with one 18-pixel spinner turned and repainted every 100 ms as the receiver list's title
// row does.
//   bench_idle_yardstick
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Idle yardstick"));
    window.setGeometry(0, 0, 420, 300);
    (new Spinner(&window))->setGeometry(200, 120, 18, 18);
    window.show();
    return app.exec();
}
