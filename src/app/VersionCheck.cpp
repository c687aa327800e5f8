#include "app/VersionCheck.h"

#include <QList>
#include <algorithm>

namespace qx {
namespace {

// Blanks and control characters off both ends, as the server's answer may
// carry a line end or padding.
QString Trim_Controls(const QString &text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= 0x20) ++begin;
    while (end > begin && text[end - 1].unicode() <= 0x20) --end;
    return text.mid(begin, end - begin);
}

bool Is_Ascii_Digits(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

QByteArray Version_Request(const QString &host)
{
    return QByteArray("GET ") + Version_Path + " HTTP/1.0\r\n" + "Host: " + host.toLatin1() + "\r\n" +
           "Accept: " + Version_Accept + "\r\n" + "\r\n";
}

namespace {

// The head of an HTTP reply: where the body starts and what the head says of it.
struct THttp_Head {
    bool Valid = false; // a status line and the blank line after the head
    int Status = 0;
    qlonglong Length = -1; // Content-Length; -1 when absent or not a number
    bool Encoded = false;  // a transfer coding other than identity
    qsizetype Body_Start = 0;
};

// The head ends at its first empty line, whether lines end in CR LF or in LF
// alone: a blank line further on belongs to the body. -1 when there is none.
qsizetype Head_End(const QByteArray &reply, qsizetype &bodyStart)
{
    for (qsizetype at = reply.indexOf('\n'); at >= 0; at = reply.indexOf('\n', at + 1)) {
        qsizetype next = at + 1;
        if (next < reply.size() && reply[next] == '\r') ++next;
        if (next < reply.size() && reply[next] == '\n') {
            bodyStart = next + 1;
            return at;
        }
    }
    return -1;
}

THttp_Head Parse_Head(const QByteArray &reply)
{
    THttp_Head head;
    const qsizetype headEnd = Head_End(reply, head.Body_Start);
    if (headEnd < 0) return head;
    const QList<QByteArray> lines = reply.left(headEnd).split('\n');
    // "HTTP/1.x 200 OK"
    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/1.")) return head;
    bool ok = false;
    head.Status = status[1].toInt(&ok);
    if (!ok) return head;
    head.Valid = true;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon < 0) continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        if (name == "transfer-encoding" && value.toLower() != "identity") head.Encoded = true;
        if (name == "content-length") {
            const qlonglong length = value.toLongLong(&ok);
            head.Length = ok && length >= 0 ? length : -2; // -2: a length that is no number
        }
    }
    return head;
}

} // namespace

QString Version_Reply_Body(const QByteArray &reply)
{
    const THttp_Head head = Parse_Head(reply);
    // An HTTP/1.0 request gets no chunks; a reply that sends them anyway is not understood.
    if (!head.Valid || head.Status < 200 || head.Status > 299 || head.Encoded || head.Length == -2) return {};
    QByteArray body = reply.mid(head.Body_Start);
    if (head.Length >= 0) {
        if (head.Length > body.size()) return {};
        body.truncate(head.Length);
    }
    return QString::fromUtf8(body);
}

bool Version_Reply_Complete(const QByteArray &reply)
{
    const THttp_Head head = Parse_Head(reply);
    return head.Valid && head.Length >= 0 && reply.size() - head.Body_Start >= head.Length;
}

int Version_Number(const QString &text)
{
    const qsizetype blank = text.indexOf(u' ');
    const QString number = Trim_Controls(blank < 0 ? text : text.mid(blank + 1));
    if (number.size() < 5) return -1;
    const QString digits = QString(number[0]) + number[2] + number[3] + number[4];
    return Is_Ascii_Digits(digits) ? digits.toInt() : -1;
}

bool Is_Newer_Version(const QString &answer, const QString &ownVersion)
{
    const QString trimmed = Trim_Controls(answer);
    const QString upper = trimmed.toUpper();
    if (upper.isEmpty() || upper == QLatin1String("VER. 0.000")) return false;
    const int theirs = Version_Number(trimmed);
    const int ours = Version_Number(ownVersion);
    return theirs != -1 && ours != -1 && theirs > ours;
}

} // namespace qx
