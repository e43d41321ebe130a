/*
 * Exercises session handles and the store that hands them out, without a network: requests are
 * parsed from memory and responses are written into a buffer. The usual path is a cleared settings
 * file, a store built on it, a parsed request and an Answer passed to sessionFor. The result is
 * then judged through the handle, through the cookie in the response or by asking the store for
 * the id. Store settings are written before the store is built, except where a test changes one
 * later on purpose. The last test runs the same path from several threads at once.
 */
#include "HttpRequest.h"
#include "HttpResponse.h"
#include "HttpSession.h"
#include "HttpSessionStore.h"
#include "TestEnv.h"

#include <QBuffer>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// A request as the file server parses it, with the given Cookie header (none when empty).
std::unique_ptr<HttpRequest> request(const QByteArray &cookieHeader = QByteArray())
{
    QByteArray bytes = "GET /index.html HTTP/1.1\r\nHost: pc\r\n";
    if (!cookieHeader.isEmpty())
        bytes += "Cookie: " + cookieHeader + "\r\n";
    // The blank line ends the headers; without it the parser would go on waiting for more and the
    // loop below would not finish.
    bytes += "\r\n";
    QBuffer source(&bytes);
    source.open(QIODevice::ReadOnly);
    auto parsed = std::make_unique<HttpRequest>();
    // One call need not consume the whole request, so reading goes on until the parser reaches an
    // end state. Abort counts as one too, otherwise a rejected request would loop forever.
    while (parsed->getStatus() != HttpRequest::complete && parsed->getStatus() != HttpRequest::abort)
        parsed->readFromSocket(&source);
    return parsed;
}

// A response whose bytes land in a buffer.
struct Answer {
    Answer()
        : response(&buffer)
    {
        buffer.open(QIODevice::WriteOnly);
    }
    QByteArray headers()
    {
        // Sends an empty body marked as the last part, which makes the response write its headers.
        // Call it after sessionFor, since a cookie added later would miss them.
        response.write(QByteArray(), true);
        return buffer.data();
    }
    // Must stay declared before response: members are built in this order and destroyed in
    // reverse, so the buffer exists for as long as the response that points to it.
    QBuffer buffer;
    HttpResponse response;
};

// Braces around lower-case hexadecimal groups of 8, 4, 4, 4 and 12 digits, 38 characters in all.
const QRegularExpression kBracedId(QStringLiteral("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$"));

} // namespace

class TestHttpSessions : public QObject {
    Q_OBJECT
private:
    // Every test opens the same file in the shared folder, so it is emptied first and values from
    // an earlier test do not leak in. Callers keep the result in a local declared before the
    // store, so it is destroyed after the store.
    std::unique_ptr<QSettings> settings()
    {
        auto made = std::make_unique<QSettings>(m_folder.filePath(QStringLiteral("webserver.ini")), QSettings::IniFormat);
        made->clear();
        return made;
    }

private slots:
    // A failure here makes Qt Test skip the other tests, which would have no folder for their
    // settings file.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void blankHandleReadsNothing()
    {
        HttpSession blank;
        QVERIFY(blank.isBlank());
        // A blank handle has no record behind it, so the write is dropped without an error and the
        // reads below give empty results.
        blank.setValue("user", 7);
        QCOMPARE(blank.value("user"), QVariant());
        QVERIFY(!blank.hasValue("user"));
        QVERIFY(blank.allValues().isEmpty());
        QCOMPARE(blank.sessionId(), QByteArray());
        QCOMPARE(blank.lastUsedTime(), qint64(0));
    }

    void copiesShareOneRecord()
    {
        HttpSession first(true);
        QVERIFY(kBracedId.match(QString::fromLatin1(first.sessionId())).hasMatch());
        HttpSession copy(first);
        // Written through the copy and read through the original: copying a handle shares the
        // record instead of duplicating its values.
        copy.setValue("user", QStringLiteral("ana"));
        QCOMPARE(first.value("user").toString(), QStringLiteral("ana"));
        HttpSession other(true);
        QVERIFY(other.sessionId() != first.sessionId());
        // Assignment lets go of the record that other had created and joins the one of first, so
        // the removal below is seen through both.
        other = first;
        QCOMPARE(other.sessionId(), first.sessionId());
        other.removeValue("user");
        QVERIFY(!first.hasValue("user"));
        first = first; // self-assignment keeps the record
        QCOMPARE(first.sessionId(), copy.sessionId());
    }

    void lastHandleFreesTheRecord()
    {
        // Set up before the handles exist, because the message comes when the inner block ends.
        // The test fails if it never arrives; a second one would merely be printed.
        QTest::ignoreMessage(QtDebugMsg, "HttpSession: deleting data");
        {
            HttpSession session(true);
            HttpSession copy = session;
        }
    }

    // The cookie of a new session, as the client receives it.
    void newSessionCookieBytes()
    {
        auto config = settings();
        HttpSessionStore store(config.get(), nullptr);
        const auto noCookie = request();
        Answer answer;
        const HttpSession session = store.sessionFor(*noCookie, answer.response, true);
        QVERIFY(!session.isBlank());
        // The whole header block is compared, so the order of the cookie's attributes counts as
        // well. Only the session id varies and is taken from the handle.
        QCOMPARE(answer.headers(),
            "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nSet-Cookie: sessionid=" + session.sessionId()
                + "; Max-Age=3600; Version=1\r\n\r\n");
    }

    void cookieAttributesFromTheSettings()
    {
        auto config = settings();
        config->setValue(QStringLiteral("cookieName"), QStringLiteral("sid"));
        // In milliseconds, while the cookie's Max-Age is in whole seconds: 999 / 1000 gives 0. The
        // default shows up as 3600 in the test above.
        config->setValue(QStringLiteral("expirationTime"), 999);
        config->setValue(QStringLiteral("cookiePath"), QStringLiteral("/share"));
        config->setValue(QStringLiteral("cookieComment"), QStringLiteral("files"));
        config->setValue(QStringLiteral("cookieDomain"), QStringLiteral("pc.local"));
        HttpSessionStore store(config.get(), nullptr);
        const auto noCookie = request();
        Answer answer;
        const HttpSession session = store.sessionFor(*noCookie, answer.response, true);
        // Below a second the maximum age is 0, which the cookie leaves out.
        QCOMPARE(answer.headers(),
            "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nSet-Cookie: sid=" + session.sessionId()
                + "; Comment=files; Domain=pc.local; Path=/share; Version=1\r\n\r\n");
    }

    void noCookieNoCreateGivesBlank()
    {
        auto config = settings();
        HttpSessionStore store(config.get(), nullptr);
        const auto noCookie = request();
        Answer answer;
        // With creation turned off and no cookie to look up, the store must neither make a session
        // nor set a cookie.
        QVERIFY(store.sessionFor(*noCookie, answer.response, false).isBlank());
        QVERIFY(answer.response.getCookies().isEmpty());
    }

    void cookieFindsTheSessionAgain()
    {
        auto config = settings();
        HttpSessionStore store(config.get(), nullptr);
        const auto noCookie = request();
        Answer first;
        HttpSession created = store.sessionFor(*noCookie, first.response, true);
        created.setValue("count", 1);

        // Asked twice while answering one request: found the second time through the response.
        QCOMPARE(store.sessionFor(*noCookie, first.response, true).sessionId(), created.sessionId());

        // The session cookie comes second in the header, so the parser has to split the list and
        // the store has to pick it by name.
        const auto withCookie = request("theme=dark; sessionid=" + created.sessionId());
        Answer second;
        // Creation is off, so a session that is not blank can only have come from the lookup.
        const HttpSession found = store.sessionFor(*withCookie, second.response, false);
        QCOMPARE(found.sessionId(), created.sessionId());
        QCOMPARE(found.value("count").toInt(), 1);
        // The cookie is sent again although the session already existed, which restarts its
        // Max-Age in the client.
        QCOMPARE(second.response.getCookies().value("sessionid").getValue(), created.sessionId());
        QCOMPARE(store.sessionById(created.sessionId()).sessionId(), created.sessionId());
    }

    void unknownCookieIsTreatedAsNone()
    {
        auto config = settings();
        HttpSessionStore store(config.get(), nullptr);
        // Has the right form, but this store never issued it.
        const QByteArray forged = "{00000000-0000-0000-0000-000000000000}";
        const auto withCookie = request("sessionid=" + forged);
        Answer answer;
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("received invalid session cookie"));
        const HttpSession session = store.sessionFor(*withCookie, answer.response, true);
        QVERIFY(!session.isBlank());
        // The new session gets an id of its own; the one sent by the client is not adopted.
        QVERIFY(session.sessionId() != forged);
    }

    // Renaming the cookie while the store runs must not make its own cookies unreadable.
    void renamedCookieStaysReadable()
    {
        auto config = settings();
        HttpSessionStore store(config.get(), nullptr);
        // Changed after the store was built. The store goes on using the name sessionid for both
        // writing and reading, so the cookie it sets is one it can find again.
        config->setValue(QStringLiteral("cookieName"), QStringLiteral("renamed"));
        const auto noCookie = request();
        Answer first;
        const HttpSession created = store.sessionFor(*noCookie, first.response, true);
        const HttpCookie cookie = first.response.getCookies().first();
        QCOMPARE(cookie.getName(), QByteArray("sessionid"));

        const auto withCookie = request(cookie.getName() + '=' + cookie.getValue());
        Answer second;
        QCOMPARE(store.sessionFor(*withCookie, second.response, false).sessionId(), created.sessionId());
    }

    void idleSessionsExpire()
    {
        auto config = settings();
        config->setValue(QStringLiteral("expirationTime"), 300);
        HttpSessionStore store(config.get(), nullptr);
        const auto noCookie = request();
        Answer answer;
        HttpSession session = store.sessionFor(*noCookie, answer.response, true);
        session.setValue("kept", true);
        // Calls the expiry slot by name instead of waiting for a timer to fire. The session was
        // used a moment ago, well within its 300 ms, so this pass must keep it.
        QMetaObject::invokeMethod(&store, "sessionTimerEvent");
        QVERIFY(!store.sessionById(session.sessionId()).isBlank());

        // Twice the 300 ms lifetime, so the session is clearly overdue at the second pass.
        QTest::qWait(600);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("HttpSessionStore: session \\{.*\\} expired"));
        QMetaObject::invokeMethod(&store, "sessionTimerEvent");
        QVERIFY(store.sessionById(session.sessionId()).isBlank());
        // The handle held by a request handler still works.
        QVERIFY(session.value("kept").toBool());
    }

    void droppedSessionKeepsItsHandle()
    {
        auto config = settings();
        HttpSessionStore store(config.get(), nullptr);
        const auto noCookie = request();
        Answer answer;
        HttpSession session = store.sessionFor(*noCookie, answer.response, true);
        // Only the store forgets the session. The record lives on through this handle, so it can
        // still be written and read below.
        store.dropSession(session);
        QVERIFY(store.sessionById(session.sessionId()).isBlank());
        session.setValue("still", 1);
        QCOMPARE(session.value("still").toInt(), 1);
    }

    void manyThreadsShareTheStore()
    {
        auto config = settings();
        HttpSessionStore store(config.get(), nullptr);
        const auto noCookie = request();
        Answer answer;
        HttpSession shared = store.sessionFor(*noCookie, answer.response, true);
        const QByteArray cookie = "sessionid=" + shared.sessionId();
        QList<QThread *> threads;
        for (int t = 0; t < 4; ++t) {
            // The cookie and t are captured by value, as t changes with the loop. The store is
            // captured by reference, so it must outlive the threads, which are waited for below.
            threads << QThread::create([&store, cookie, t] {
                for (int i = 0; i < 50; ++i) {
                    const auto withCookie = request(cookie);
                    Answer local;
                    HttpSession session = store.sessionFor(*withCookie, local.response, false);
                    // The extra copy makes the threads take and release handles to one record at
                    // the same time.
                    HttpSession copy = session;
                    // Each thread writes under its own number, so no thread overwrites another's
                    // value.
                    copy.setValue(QByteArray::number(t), i);
                    const auto fresh = request();
                    Answer other;
                    // Adds and removes a session in every round, 4 * 50 = 200 in all, while the
                    // other threads are looking theirs up.
                    store.dropSession(store.sessionFor(*fresh, other.response, true));
                }
            });
            threads.last()->start();
        }
        for (QThread *thread : threads) {
            // wait() returns false after a minute, so a deadlock in the store becomes a failed
            // test and not a hang.
            QVERIFY(thread->wait(60000));
            delete thread;
        }
        // One key per thread, "0" to "3". The last round has i = 49, so that is the value left
        // under "3".
        QCOMPARE(shared.allValues().size(), 4);
        QCOMPARE(shared.value("3").toInt(), 49);
    }

private:
    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(TestHttpSessions)
#include "test_http_sessions.moc"
