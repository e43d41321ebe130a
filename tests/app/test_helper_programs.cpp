/*
 * Both tests have copyFileToLocal put a bundled helper into the driver folder and then look at the
 * file that results. They share one target path, so the second test replaces what the first left
 * there before it checks the force flag.
 */
#include "HelperPrograms.h"
#include "TestEnv.h"

#include <QFile>
#include <QtTest>

namespace {
// Must match the content of the bundled helper.bin byte for byte, its final line feed included.
const QByteArray kBundled("helper program bytes\n");

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

class TestHelperPrograms : public QObject {
    Q_OBJECT
private slots:
    void copiedHelperIsWritableByItsUserAlone()
    {
        const QString target = driverFolderPath() + QStringLiteral("/helper.bin");
        copyFileToLocal(QStringLiteral("helper.bin"), true);
        QCOMPARE(contentOf(target), kBundled);
        const QFile::Permissions permissions = QFile::permissions(target);
        QVERIFY(permissions.testFlag(QFile::WriteOwner));
        // Anyone else who could rewrite a helper program could have their code run.
        QVERIFY(!permissions.testFlag(QFile::WriteGroup));
        QVERIFY(!permissions.testFlag(QFile::WriteOther));
    }

    void existingHelperIsReplacedOnlyWhenForced()
    {
        const QString target = driverFolderPath() + QStringLiteral("/helper.bin");
        QFile::remove(target);
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("older");
        }
        // Without force an existing file stays as it is, even though its content differs from the
        // bundled one.
        copyFileToLocal(QStringLiteral("helper.bin"), false);
        QCOMPARE(contentOf(target), QByteArray("older"));
        copyFileToLocal(QStringLiteral("helper.bin"), true);
        QCOMPARE(contentOf(target), kBundled);
    }
};

int main(int argc, char *argv[])
{
    corvane::test::initTestApplication();
    QCoreApplication app(argc, argv);
    TestHelperPrograms test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_helper_programs.moc"
