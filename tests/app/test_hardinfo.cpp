/*
 * Lists of made-up network adapters are fed to HardInfoManager, and the tables state which
 * address, MAC text, network name and connection type must come out. The small builders adapter,
 * wired and wireless fill in a usable adapter, so a row spells out just what matters to it, and
 * identity() wraps the list in a fake source. The last two tests use the default constructor,
 * which reads the real system. They rely on running in a network namespace that holds nothing but
 * loopback, and the very last one adds links and a route there and removes them again.
 */
#include "fakes/FakeNetworkAdapters.h"
#include "HardInfoManager.h"
#include "TestEnv.h"

#include <QProcess>
#include <QtTest>

using corvane::platform::FakeNetworkAdapters;
using corvane::platform::NetworkAdapter;
using Adapters = QList<NetworkAdapter>;
// Declaring the element type lets a QList of it travel through QVariant, which the data tables
// need for their Adapters column.
Q_DECLARE_METATYPE(NetworkAdapter)

namespace {

NetworkAdapter adapter(const QString &description, int type, const QString &address,
                       const QString &gateway = QStringLiteral("192.168.1.1"))
{
    NetworkAdapter a;
    // The interface name is the last word of the description: "Wireless adapter wlan0" gives
    // wlan0, the name that the isUsbAdapter check in helpers() asks for.
    a.name = description.section(QLatin1Char(' '), -1);
    a.description = description;
    a.type = type;
    a.ipv4Address = address;
    a.gateway = gateway;
    a.currentAddress = QByteArray::fromHex("001a2b3c4d5e");
    a.up = true;
    return a;
}

NetworkAdapter wired(const QString &address, const QString &gateway = QStringLiteral("192.168.1.1"))
{
    return adapter(QStringLiteral("Ethernet adapter eth0"), NetworkAdapter::Ethernet, address, gateway);
}

// An empty permanent address stands for a driver that gives no answer, which is the default here.
// The current address is then what remains to fall back on.
NetworkAdapter wireless(const QString &address, const QByteArray &permanent = QByteArray(),
                        const QByteArray &current = QByteArray::fromHex("a0b1c2d3e4f5"))
{
    NetworkAdapter a = adapter(QStringLiteral("Wireless adapter wlan0"), NetworkAdapter::Wireless, address);
    a.permanentAddress = permanent;
    a.currentAddress = current;
    return a;
}

HardInfoManager identity(const Adapters &adapters)
{
    return HardInfoManager(std::make_shared<FakeNetworkAdapters>(adapters));
}

} // namespace

class TestHardInfo : public QObject {
    Q_OBJECT
private slots:
    void localAddress_data()
    {
        QTest::addColumn<Adapters>("adapters");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QStringList>("list");
        // In the rows below, the connection is 1 when a wired address is chosen, 2 when a wireless
        // one is and 3 when the local address stays empty.
        QTest::addColumn<int>("connection");

        // This row and the next hold the same two adapters in both orders: the wired one wins
        // either way, while the list keeps the order of the adapters.
        QTest::newRow("wired after wireless wins") << Adapters { wireless("10.0.0.5"), wired("192.168.1.20") }
                                                   << "192.168.1.20" << QStringList { "10.0.0.5", "192.168.1.20" } << 1;
        QTest::newRow("wired before wireless wins") << Adapters { wired("192.168.1.20"), wireless("10.0.0.5") }
                                                    << "192.168.1.20" << QStringList { "192.168.1.20", "10.0.0.5" } << 1;
        // The search for the local address ends at the first wired adapter, but the list still
        // takes in the second.
        QTest::newRow("first wired stops the walk")
            << Adapters { wired("192.168.1.20"), wired("192.168.2.30") } << "192.168.1.20"
            << QStringList { "192.168.1.20", "192.168.2.30" } << 1;
        // Unlike with wired adapters, a later wireless one replaces an earlier one.
        QTest::newRow("last wireless wins") << Adapters { wireless("10.0.0.5"), wireless("10.0.0.6") } << "10.0.0.6"
                                            << QStringList { "10.0.0.5", "10.0.0.6" } << 2;
        // The type is Ethernet, as for a real wired adapter, so the type alone must not decide the
        // choice. The address list does not apply this exclusion.
        QTest::newRow("virtual ethernet skipped, but listed")
            << Adapters { adapter(QStringLiteral("Virtual Ethernet adapter veth0"), NetworkAdapter::Ethernet,
                                  QStringLiteral("172.17.0.1")),
                          wireless("10.0.0.5") }
            << "10.0.0.5" << QStringList { "172.17.0.1", "10.0.0.5" } << 2;
        QTest::newRow("unset address skipped") << Adapters { wired("0.0.0.0"), wired("192.168.1.20") }
                                               << "192.168.1.20" << QStringList { "192.168.1.20" } << 1;
        QTest::newRow("loopback address skipped") << Adapters { wired("127.0.0.1") } << "" << QStringList() << 3;
        QTest::newRow("no gateway: not listed") << Adapters { wired("192.168.1.20", "0.0.0.0") } << "192.168.1.20"
                                                << QStringList() << 1;
        QTest::newRow("other kinds ignored")
            << Adapters { adapter(QStringLiteral("Other adapter tun0"), NetworkAdapter::Other, QStringLiteral("10.8.0.2")) }
            << "" << QStringList() << 3;
        // The type is Other, as in the row above, where the adapter is ignored. Here the
        // description makes it count as wired.
        QTest::newRow("PCI in the description is wired")
            << Adapters { adapter(QStringLiteral("PCI adapter x0"), NetworkAdapter::Other, QStringLiteral("10.1.1.1")) }
            << "10.1.1.1" << QStringList { "10.1.1.1" } << 1;
        QTest::newRow("duplicates stay") << Adapters { wired("192.168.1.20"), wired("192.168.1.20") } << "192.168.1.20"
                                         << QStringList { "192.168.1.20", "192.168.1.20" } << 1;
        QTest::newRow("no adapters") << Adapters {} << "" << QStringList() << 3;
    }
    void localAddress()
    {
        QFETCH(Adapters, adapters);
        QFETCH(QString, local);
        QFETCH(QStringList, list);
        QFETCH(int, connection);
        const HardInfoManager info = identity(adapters);
        QCOMPARE(info.getLocalIP(), local);
        QCOMPARE(info.getLocalIPList(), list);
        QCOMPARE(info.getConnectionType(), connection);
        QCOMPARE(info.networkState().localIp, local);
    }

    void macAddress_data()
    {
        QTest::addColumn<Adapters>("adapters");
        QTest::addColumn<QString>("mac");
        // The dongle has a permanent address that would otherwise be the answer, so the row fails
        // if the usb flag is not looked at. virtualWifi does the same for the description.
        NetworkAdapter usbDongle = wireless("10.0.0.9", QByteArray::fromHex("112233445566"));
        usbDongle.usb = true;
        NetworkAdapter virtualWifi = wireless("10.0.0.9", QByteArray::fromHex("112233445566"));
        virtualWifi.description = QStringLiteral("Wi-Fi Direct Virtual Adapter");

        QTest::newRow("only wired") << Adapters { wired("192.168.1.20") } << "UNKNOWN MAC";
        // A permanent address comes back with colons. The current address in the next row comes
        // back as bare hex digits, and the two forms must not be mixed up.
        QTest::newRow("driver answers") << Adapters { wireless("10.0.0.5", QByteArray::fromHex("001a2b3c4d5e")) }
                                        << "00:1a:2b:3c:4d:5e";
        QTest::newRow("driver silent: current address")
            << Adapters { wireless("10.0.0.5") } << "a0b1c2d3e4f5";
        // Six zero bytes count as no address at all, so the result is the same as without a
        // wireless adapter.
        QTest::newRow("all-zero current address") << Adapters { wireless("10.0.0.5", {}, QByteArray(6, '\0')) }
                                                  << "UNKNOWN MAC";
        QTest::newRow("usb dongle never used") << Adapters { usbDongle } << "UNKNOWN MAC";
        QTest::newRow("virtual never used") << Adapters { virtualWifi } << "UNKNOWN MAC";
        // The first adapter does have a current address, but a permanent one further on takes
        // precedence. The fallback may therefore be used only after the later adapters have been
        // asked.
        QTest::newRow("second answers after a silent first")
            << Adapters { wireless("10.0.0.5"), wireless("10.0.0.6", QByteArray::fromHex("0a0b0c0d0e0f")) }
            << "0a:0b:0c:0d:0e:0f";
        // With no permanent address anywhere, the first current address stays; the second neither
        // replaces it nor is appended.
        QTest::newRow("two silent: one address only")
            << Adapters { wireless("10.0.0.5"), wireless("10.0.0.6", {}, QByteArray::fromHex("010203040506")) }
            << "a0b1c2d3e4f5";
    }
    void macAddress()
    {
        QFETCH(Adapters, adapters);
        QFETCH(QString, mac);
        QCOMPARE(identity(adapters).getMacAddress(), mac);
    }

    void networkName_data()
    {
        QTest::addColumn<Adapters>("adapters");
        QTest::addColumn<QString>("name");
        NetworkAdapter home = wireless("10.0.0.5");
        home.ssid = QStringLiteral("MeetingRoom");
        NetworkAdapter down = wired("192.168.1.20");
        down.up = false;
        // The wired adapter comes first in the list, yet the wireless network's name is preferred.
        QTest::newRow("wireless and wired") << Adapters { wired("192.168.1.20"), home } << "MeetingRoom";
        QTest::newRow("wired only") << Adapters { wired("192.168.1.20") } << "Ethernet";
        // This adapter still has an address and a gateway; being down is enough to make it count
        // as offline.
        QTest::newRow("offline") << Adapters { down } << "NULL";
        QTest::newRow("nothing") << Adapters {} << "NULL";
    }
    void networkName()
    {
        QFETCH(Adapters, adapters);
        QFETCH(QString, name);
        QCOMPARE(identity(adapters).getNetworkName(), name);
        // The watcher's one reading gives the same name and address as the two questions.
        auto source = std::make_shared<FakeNetworkAdapters>(adapters);
        const HardInfoManager info(source);
        const HardInfoManager::NetworkState state = info.networkState();
        // The count has to be checked before getLocalIP() is called below, since that question may
        // take a reading of its own.
        QCOMPARE(source->readings(), 1);
        QCOMPARE(state.name, name);
        QCOMPARE(state.localIp, info.getLocalIP());
    }

    void helpers()
    {
        QCOMPARE(HardInfoManager::insertColons(QStringLiteral("001a2b3c4d5e")), QStringLiteral("00:1a:2b:3c:4d:5e"));
        // A single pair gets no colon, so none may trail at the end.
        QCOMPARE(HardInfoManager::insertColons(QStringLiteral("ab")), QStringLiteral("ab"));
        // Text of odd length comes back unchanged and is not split into "ab:c".
        QCOMPARE(HardInfoManager::insertColons(QStringLiteral("abc")), QStringLiteral("abc"));
        QCOMPARE(HardInfoManager::macTextToBytes(QStringLiteral("00:1a:2b:3c:4d:5e")), QByteArray::fromHex("001a2b3c4d5e"));
        QVERIFY(HardInfoManager::isAllZeros(QStringLiteral("000000")));
        // A colon is not a zero, so separators have to be removed before this question is asked.
        QVERIFY(!HardInfoManager::isAllZeros(QStringLiteral("00:00")));
        NetworkAdapter dongle = wireless("10.0.0.5");
        dongle.usb = true;
        QVERIFY(identity({ dongle }).isUsbAdapter(QStringLiteral("wlan0")));
        // A name that matches no adapter gives false.
        QVERIFY(!identity({ dongle }).isUsbAdapter(QStringLiteral("eth9")));
    }

    // The real system inside the test's own network namespace: only loopback exists.
    void systemInPrivateNamespace()
    {
        HardInfoManager info;
        QCOMPARE(info.getLocalIP(), QString());
        QVERIFY(info.getLocalIPList().isEmpty());
        QCOMPARE(info.getMacAddress(), QStringLiteral("UNKNOWN MAC"));
        QCOMPARE(info.getNetworkName(), QStringLiteral("NULL"));
        QVERIFY(!info.getHostName().isEmpty());
        QVERIFY(info.getMachineInfo().startsWith(QLatin1String("Vendor:")));
    }

    // A software link (here a veth pair) is no network of the PC's own, until it carries
    // the route to a gateway: then it stands for the wired adapter it is bridged to.
    void softwareLinkWithGateway()
    {
        // True only if the command ended within five seconds with exit code 0. Changing links
        // needs administrative rights in the network namespace.
        const auto ip = [](const QStringList &arguments) {
            QProcess process;
            process.start(QStringLiteral("ip"), arguments);
            return process.waitForFinished(5000) && process.exitCode() == 0;
        };
        QVERIFY(ip({ "link", "add", "cvhw0", "type", "veth", "peer", "name", "cvhw1" }));
        QVERIFY(ip({ "addr", "add", "10.9.0.1/24", "dev", "cvhw0" }));
        QVERIFY(ip({ "link", "set", "cvhw0", "up" }));
        // A veth end has a carrier only while its peer is up too, so both ends are raised.
        QVERIFY(ip({ "link", "set", "cvhw1", "up" }));
        HardInfoManager info;
        QCOMPARE(info.getLocalIP(), QString());

        QVERIFY(ip({ "route", "add", "default", "via", "10.9.0.2", "dev", "cvhw0" }));
        // The same info object gave an empty address a moment ago, so it must look at the system
        // again and not keep its first answer.
        QCOMPARE(info.getLocalIP(), QStringLiteral("10.9.0.1"));
        QCOMPARE(info.getLocalIPList(), QStringList { QStringLiteral("10.9.0.1") });
        QCOMPARE(info.getNetworkName(), QStringLiteral("Ethernet"));
        // Deleting one end of a veth pair removes the other as well, and the default route goes
        // with its link.
        QVERIFY(ip({ "link", "del", "cvhw0" }));
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestHardInfo test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_hardinfo.moc"
