// The yardstick of the start-up figure: the smallest Qt Widgets program that shows a
// window with a text.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Minimal window"));
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(1000, 800);
    window.show();
    return app.exec();
}
