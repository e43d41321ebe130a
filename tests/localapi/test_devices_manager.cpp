#include "DevicesManager.h"
#include "TestEnv.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

namespace {

receiver_device box(const QString &name, const QString &ip, const QString &mac = QStringLiteral("aa"))
{
    return receiver_device { name, ip, mac, QStringLiteral("100000") };
}

QStringList listed(DevicesManager &manager)
{
    QJsonArray array;
    int count = -1;
    manager.fillDeviceArray(&array, &count);
    QStringList entries;
    for (const QJsonValue &value : array)
        entries << value.toObject().value(QStringLiteral("name")).toString() + QLatin1Char('@')
                + value.toObject().value(QStringLiteral("ip")).toString();
    return count == entries.size() ? entries : QStringList { QStringLiteral("count differs") };
}

DevicesManager::Options quietOptions()
{
    DevicesManager::Options options;
    options.cleanupIntervalMs = 3600 * 1000; // the test calls the cleanup itself
    options.discovery.queryIntervalMs = 3600 * 1000;
    return options;
}

} // namespace

class TestDevicesManager : public QObject {
    Q_OBJECT
private slots:
    void merging()
    {
        DevicesManager manager(quietOptions());
        QCOMPARE(listed(manager), QStringList());
        manager.updateDeviceList({ box("B", "127.0.0.3"), box("A", "127.0.0.2") });
        manager.updateDeviceList({ box("A", "127.0.0.2") });
        QCOMPARE(listed(manager), (QStringList { "A@127.0.0.2", "B@127.0.0.3" }));

        // A new name moves the receiver to its new place, under one entry.
        manager.updateDeviceList({ box("C", "127.0.0.2") });
        QCOMPARE(listed(manager), (QStringList { "B@127.0.0.3", "C@127.0.0.2" }));
        // The same name on another address: the later one goes before.
        manager.updateDeviceList({ box("B", "127.0.0.4") });
        QCOMPARE(listed(manager), (QStringList { "B@127.0.0.4", "B@127.0.0.3", "C@127.0.0.2" }));
        // A new address card replaces the entry too.
        manager.updateDeviceList({ box("C", "127.0.0.2", "bb") });
        QCOMPARE(listed(manager).size(), 3);

        receiver_device found;
        QVERIFY(manager.findDevice(QStringLiteral("127.0.0.2"), &found));
        QCOMPARE(found.mac, QStringLiteral("bb"));
        QCOMPARE(found.sn, QStringLiteral("100000"));
        QVERIFY(!manager.findDevice(QStringLiteral("127.0.0.9"), &found));
    }

    // Names in the order of the Chinese locale (by reading), not by their code values.
    void chineseOrder()
    {
        DevicesManager manager(quietOptions());
        manager.updateDeviceList({ box(QStringLiteral("张三"), "127.0.0.2"), box(QStringLiteral("阿里"), "127.0.0.3"),
            box(QStringLiteral("李四"), "127.0.0.4") });
        QCOMPARE(listed(manager),
            (QStringList { QStringLiteral("阿里@127.0.0.3"), QStringLiteral("李四@127.0.0.4"),
                QStringLiteral("张三@127.0.0.2") }));
    }

    // A receiver stays while it answers between two cleanups, and goes at the first cleanup
    // after a whole interval without an answer.
    void cleanup()
    {
        DevicesManager manager(quietOptions());
        manager.updateDeviceList({ box("A", "127.0.0.2"), box("B", "127.0.0.3") });
        manager.clearUselessDevices();
        QCOMPARE(listed(manager).size(), 2);
        manager.updateDeviceList({ box("A", "127.0.0.2") });
        manager.clearUselessDevices();
        QCOMPARE(listed(manager), QStringList { "A@127.0.0.2" });
        manager.clearUselessDevices();
        QCOMPARE(listed(manager), QStringList());
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestDevicesManager test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_devices_manager.moc"
