#include "app/ui/VersionRequest.h"

#include "common/ProductInfo.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>

namespace qx {

static_assert(Version_Timeout_Ms <= 10000, "the check blocks the window: at most 10 s");

QString Fetch_Version_Answer(const QString &host, quint16 port, int timeoutMs)
{
    // A raw socket rather than the network access manager: the service is
    // asked in HTTP/1.0, which the manager cannot speak.
    QTcpSocket socket;
    QEventLoop loop;
    QByteArray reply;
    bool failed = false;
    auto fail = [&] {
        failed = true;
        loop.quit();
    };
    QObject::connect(&socket, &QTcpSocket::connected, &loop,
                     [&] { socket.write(Version_Request(host)); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &loop, [&] {
        reply += socket.readAll();
        if (reply.size() > Max_Version_Reply_Bytes) fail();
        else if (Version_Reply_Complete(reply)) loop.quit();
    });
    // HTTP/1.0: the server ends the reply by closing the connection.
    QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError) loop.quit();
        else fail();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, fail);
    deadline.start(timeoutMs);
    socket.connectToHost(host, port);
    // The window waits, as the check is synchronous, but keeps painting; the
    // user's clicks wait until the answer is in.
    if (!failed && socket.state() != QAbstractSocket::UnconnectedState) loop.exec(QEventLoop::ExcludeUserInputEvents);
    else failed = true;
    if (!failed) reply += socket.readAll();
    socket.abort();
    if (failed || reply.size() > Max_Version_Reply_Bytes) return {};
    return Version_Reply_Body(reply);
}

bool Check_For_Newer_Version(const QString &host, quint16 port, int timeoutMs)
{
    return Is_Newer_Version(Fetch_Version_Answer(host, port, timeoutMs), QString::fromLatin1(Software_Version));
}

bool Check_For_Newer_Version()
{
    return Check_For_Newer_Version(QString::fromLatin1(Version_Host), Version_Port);
}

} // namespace qx
