/*
 * Tests the version check: Is_Newer_Version comparing a server answer with Software_Version,
 * Version_Reply_Body cutting the body out of a raw HTTP reply, and Fetch_Version_Answer and
 * Check_For_Newer_Version run against a local Version_Server. The server reads each connection
 * until the blank line that ends the request head, keeps every received byte in request, then
 * replies according to its Mode. Every failure of the exchange, whether error status, bad head,
 * cut-short or oversized body, silence or a refused connection, must give an empty answer and no
 * newer version.
 */
#include "app/VersionCheck.h"
#include "app/ui/VersionRequest.h"
#include "common/ProductInfo.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace qx;

namespace {

// A version service on 127.0.0.1 that gives one scripted reply per
// connection: the bytes, then the connection closed; or nothing at all.
class Version_Server : public QObject {
public:
    // Answer_And_Close sends the reply and closes, Answer_And_Stay sends it and keeps the line
    // open, Silent reads but never answers.
    enum Mode { Answer_And_Close, Answer_And_Stay, Silent };
    explicit Version_Server(QByteArray reply, Mode mode = Answer_And_Close) : m_reply(std::move(reply)), m_mode(mode)
    {
        // With no port given, listen takes any free port, which Port() then reports.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // Takes every waiting connection, since one signal can stand for several.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // The socket is the slot's context, so the slot goes away with it; request is
                // shared by all connections, so two checks add both their requests.
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    request += s->readAll();
                    // readyRead may deliver the request in pieces, so the reply waits for the
                    // blank line ending the head.
                    if (m_mode == Silent || !request.contains("\r\n\r\n")) return;
                    s->write(m_reply);
                    if (m_mode == Answer_And_Close) s->disconnectFromHost();
                });
            }
        });
    }
    quint16 Port() const { return m_server.serverPort(); }

    QByteArray request; // what the check sent

private:
    QTcpServer m_server;
    QByteArray m_reply;
    Mode m_mode;
};

QByteArray Ok_Reply(const QByteArray &body)
{
    // Content-Length is taken from the real body size, so the reply is complete as sent.
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

} // namespace

class TestVersionCheck : public QObject {
    Q_OBJECT
private slots:
    void answer_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("newer");
        // Software_Version reads as 1001 (see own_version_number), so 1.002 is newer and 1.001 is
        // not.
        QTest::newRow("same version") << "VER. 1.001" << false;
        QTest::newRow("next version") << "VER. 1.002" << true;
        QTest::newRow("lower case, major") << "ver. 2.000" << true;
        QTest::newRow("none published") << "VER. 0.000" << false;
        // Only one digit after the point is too short, so it is never read as newer.
        QTest::newRow("too short") << "VER. 1.1" << false;
        // Without a blank, the whole text is read as the version.
        QTest::newRow("no blank: read whole") << "1.002" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("garbage") << "<html><body>Internal error</body></html>" << false;
        // Surrounding blanks and the line end do not stop the version from being read.
        QTest::newRow("line end and padding") << "  VER. 1.002\r\n" << true;
        QTest::newRow("older") << "VER. 0.999" << false;
        QTest::newRow("not digits") << "VER. a.bcd" << false;
    }
    void answer()
    {
        QFETCH(QString, answer);
        QFETCH(bool, newer);
        QCOMPARE(Is_Newer_Version(answer, QString::fromLatin1(Software_Version)), newer);
    }

    void own_version_number() { QCOMPARE(Version_Number(QString::fromLatin1(Software_Version)), 1001); }

    void reply_body_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("body");
        QTest::newRow("200 with length") << Ok_Reply("VER. 1.002") << "VER. 1.002";
        // Without Content-Length the body runs to the end of the bytes, line end included.
        QTest::newRow("200 until close") << QByteArray("HTTP/1.0 200 OK\r\n\r\nVER. 1.002\r\n") << "VER. 1.002\r\n";
        QTest::newRow("bare line ends") << QByteArray("HTTP/1.0 200 OK\n\nVER. 1.002") << "VER. 1.002";
        // The first empty line ends the head, whichever line ends come later.
        QTest::newRow("bare line ends, CR LF CR LF in the body")
            << QByteArray("HTTP/1.0 200 OK\nContent-Length: 14\n\nVER. 1.002\r\n\r\n") << "VER. 1.002\r\n\r\n";
        // A CR LF head ends at the first CR LF CR LF, so bare empty lines inside the body stay in
        // it.
        QTest::newRow("CR LF head, blank bare line in the body")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 12\r\n\r\nVER.\n\n 1.002") << "VER.\n\n 1.002";
        // Content-Length 4 cuts the body to its first four bytes.
        QTest::newRow("length shorter than body")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nVER. 1.002") << "VER.";
        // Any status other than 200, redirects included, gives an empty body.
        QTest::newRow("error status") << QByteArray("HTTP/1.1 500 Server Error\r\n\r\nVER. 2.000") << "";
        QTest::newRow("redirect") << QByteArray("HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\nVER. 2.000") << "";
        // A body shorter than Content-Length counts as a failure, not as a partial answer.
        QTest::newRow("cut short") << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 50\r\n\r\nVER. 2.000") << "";
        // Chunked bodies are not decoded and give an empty body.
        QTest::newRow("chunked")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\nVER. 2.000\r\n0\r\n\r\n") << "";
        QTest::newRow("length not a number")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: ten\r\n\r\nVER. 2.000") << "";
        // The reply must start with an HTTP status line.
        QTest::newRow("no status line") << QByteArray("VER. 2.000") << "";
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH_9.6\r\n\r\nVER. 2.000") << "";
        QTest::newRow("nothing") << QByteArray() << "";
    }
    void reply_body()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, body);
        QCOMPARE(Version_Reply_Body(reply), body);
    }

    // The whole check against a server: every failure is an empty answer.
    void server_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("newer");
        // Each answer goes through a real server; the expected result comes from Is_Newer_Version
        // against 1.001, which equals the program's own version.
        const char *const answers[] = {"VER. 1.001", "VER. 1.002", "ver. 2.000", "VER. 0.000",
                                       "VER. 1.1",   "1.002",      "",           "%$&/()"};
        for (const char *a : answers) {
            const QByteArray body(a);
            QTest::newRow(*a ? a : "empty") << Ok_Reply(body) << QString::fromLatin1(a)
                             << Is_Newer_Version(QString::fromLatin1(a), QStringLiteral("1.001"));
        }
        QTest::newRow("not found") << QByteArray("HTTP/1.1 404 Not Found\r\nContent-Length: 10\r\n\r\nVER. 2.000") << ""
                                   << false;
        QTest::newRow("garbage instead of HTTP") << QByteArray("\x01\x02garbage\r\n\r\nVER. 2.000") << "" << false;
        // A 4 MiB body with a correct length is still refused, giving an empty answer.
        QTest::newRow("huge body") << Ok_Reply("VER. 2.000" + QByteArray(4 * 1024 * 1024, ' ')) << "" << false;
        // The server closes without sending anything.
        QTest::newRow("closed without a word") << QByteArray() << "" << false;
    }
    void server()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, answer);
        QFETCH(bool, newer);
        Version_Server server(reply);
        QCOMPARE(Fetch_Version_Answer(QStringLiteral("127.0.0.1"), server.Port()), answer);
        // Each call opens its own connection to the server.
        QCOMPARE(Check_For_Newer_Version(QStringLiteral("127.0.0.1"), server.Port()), newer);
    }

    void request_is_http10_get_with_accept()
    {
        Version_Server server(Ok_Reply("VER. 1.002"));
        QVERIFY(Check_For_Newer_Version(QStringLiteral("127.0.0.1"), server.Port()));
        // Splitting on the bare line end leaves CR on each line, hence the trailing \r in the
        // expected lines.
        const QList<QByteArray> lines = server.request.split('\n');
        QCOMPARE(lines.first(), QByteArray("GET /home/download/GetversionSW.asp?nomesw=QX4K90 HTTP/1.0\r"));
        QVERIFY(lines.contains("Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r"));
        QVERIFY(lines.contains("Host: 127.0.0.1\r"));
        QVERIFY(!server.request.toLower().contains("cookie"));
    }

    // A server that takes the request and never answers holds the check only
    // until its time-out (shortened here; the program's is at most 10 s).
    void silent_server_times_out()
    {
        Version_Server server({}, Version_Server::Silent);
        // The third argument is the time-out in milliseconds.
        QCOMPARE(Fetch_Version_Answer(QStringLiteral("127.0.0.1"), server.Port(), 200), QString());
        // The request went out even though no reply came.
        QVERIFY(server.request.startsWith("GET "));
    }

    // A complete reply is taken at once, even when the server keeps the line
    // open; without a length the reply ends only with the connection.
    void server_keeping_connection_open_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("answer");
        QTest::newRow("with length") << Ok_Reply("VER. 1.002") << "VER. 1.002";
        // Without a length the reply can end only when the connection closes, so the 300 ms
        // time-out strikes first and the answer is empty.
        QTest::newRow("without length") << QByteArray("HTTP/1.0 200 OK\r\n\r\nVER. 1.002") << "";
    }
    void server_keeping_connection_open()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, answer);
        Version_Server server(reply, Version_Server::Answer_And_Stay);
        QCOMPARE(Fetch_Version_Answer(QStringLiteral("127.0.0.1"), server.Port(), 300), answer);
    }

    void nobody_listening()
    {
        quint16 port = 0;
        {
            // The server is closed when this scope ends, leaving a port with nobody listening, so
            // the connection is refused.
            QTcpServer closed;
            QVERIFY(closed.listen(QHostAddress::LocalHost));
            port = closed.serverPort();
        }
        QCOMPARE(Fetch_Version_Answer(QStringLiteral("127.0.0.1"), port), QString());
    }
};

QTEST_MAIN(TestVersionCheck)
#include "tst_version_check.moc"
