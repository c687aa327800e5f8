// ICMP echo on POSIX systems: an unprivileged datagram ICMP socket where the
// system allows one, else a raw socket.
#include <QtGlobal>
#if !defined(Q_OS_WIN)

#include "platform/IcmpEcho.h"

#include <QByteArray>
#include <QDeadlineTimer>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qx {
namespace {

// Message types for echo request and reply; the 8-byte header holds type, code, checksum,
// identifier and sequence.
constexpr quint8 Echo_Request_Type = 8;
constexpr quint8 Echo_Reply_Type = 0;
constexpr int Icmp_Header_Size = 8;

QString Errno_Text(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Closes the socket however the request ends.
struct Socket {
    int fd = -1;
    bool raw = false;
    ~Socket()
    {
        if (fd >= 0) ::close(fd);
    }
};

bool Open_Socket(Socket &s, QString *why)
{
    // The unprivileged datagram kind is tried first; its errno is saved because the raw attempt
    // overwrites it.
    s.fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd >= 0) return true;
    const int datagramError = errno;
    s.fd = ::socket(AF_INET, SOCK_RAW | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (s.fd >= 0) {
        s.raw = true;
        return true;
    }
    if (why)
        *why = QStringLiteral("no ICMP socket allowed (datagram socket: %1; raw socket: %2)")
                   .arg(Errno_Text(datagramError), Errno_Text(errno));
    return false;
}

// Internet checksum: big-endian 16-bit words are summed, an odd last byte is padded with zero,
// carries are folded back in, and the sum is inverted.
quint16 Checksum(const QByteArray &bytes)
{
    quint32 sum = 0;
    const auto *p = reinterpret_cast<const quint8 *>(bytes.constData());
    qsizetype n = bytes.size();
    for (; n > 1; p += 2, n -= 2) sum += quint32(p[0]) << 8 | p[1];
    if (n) sum += quint32(p[0]) << 8;
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return quint16(~sum);
}

QByteArray Echo_Packet(quint16 identifier, quint16 sequence, int payloadSize)
{
    // A negative payload size counts as zero; byte i of the payload holds 'A' + i % 26, so the
    // first payload byte (i = 8) is 'I'.
    QByteArray packet(Icmp_Header_Size + qMax(0, payloadSize), '\0');
    packet[0] = char(Echo_Request_Type);
    packet[4] = char(identifier >> 8);
    packet[5] = char(identifier);
    packet[6] = char(sequence >> 8);
    packet[7] = char(sequence);
    for (qsizetype i = Icmp_Header_Size; i < packet.size(); ++i) packet[i] = char('A' + i % 26);
    // Computed while bytes 2 and 3 are still zero, as the checksum field must be.
    const quint16 sum = Checksum(packet);
    packet[2] = char(sum >> 8);
    packet[3] = char(sum);
    return packet;
}

quint16 Read16(const quint8 *p) { return quint16(p[0] << 8 | p[1]); }

// The ICMP message of a received datagram: a raw socket hands over the IP
// header too, a datagram socket only the ICMP message.
bool Is_Our_Reply(const Socket &s, const quint8 *data, qsizetype size, quint16 identifier, quint16 sequence,
                  int *icmpBytes)
{
    if (s.raw) {
        if (size < 20) return false;
        // The low four bits of the first IP byte give the header length in 32-bit words, so 5
        // means 20 bytes.
        const qsizetype ipHeader = (data[0] & 0x0F) * 4;
        if (size < ipHeader) return false;
        data += ipHeader;
        size -= ipHeader;
    }
    // Sizes here exclude any IP header, so a 1024-byte payload reports 1032 bytes.
    if (size < Icmp_Header_Size || data[0] != Echo_Reply_Type) return false;
    // A datagram socket's identifier is chosen by the system and its replies
    // are already ours.
    if (s.raw && Read16(data + 4) != identifier) return false;
    // A late reply to an earlier request carries another sequence number and is ignored.
    if (Read16(data + 6) != sequence) return false;
    *icmpBytes = int(size);
    return true;
}

class Posix_Icmp_Echo final : public IIcmp_Echo {
public:
    Echo_Result Echo(const Echo_Request &request) override
    {
        Echo_Result result;
        sockaddr_in target{};
        target.sin_family = AF_INET;
        const QByteArray address = request.address.toUtf8();
        // An embedded NUL would cut the text short for inet_pton, so such an address is rejected
        // rather than partly parsed.
        if (address.contains('\0') || ::inet_pton(AF_INET, address.constData(), &target.sin_addr) != 1) {
            result.error = QStringLiteral("'%1' is not an IPv4 address").arg(request.address);
            return result;
        }
        Socket s;
        if (!Open_Socket(s, &result.error)) return result;
        // The process id mixed with a per-object counter makes successive requests differ; on a
        // datagram socket the system chooses the identifier instead.
        const quint16 identifier = quint16(::getpid() ^ ++m_requests);
        const QByteArray packet = Echo_Packet(identifier, request.sequence, request.payload_size);
        // Started before sending, so the time-out covers both the send and the whole wait.
        QDeadlineTimer deadline(request.timeout_ms);
        if (::sendto(s.fd, packet.constData(), size_t(packet.size()), 0, reinterpret_cast<sockaddr *>(&target),
                     sizeof target) < 0) {
            result.error = QStringLiteral("%1: %2").arg(request.address, Errno_Text(errno));
            return result;
        }
        result.kind = Wait_For_Reply(s, target, identifier, request.sequence, deadline, &result.bytes)
                          ? Echo_Result::Kind::Reply
                          : Echo_Result::Kind::No_Reply;
        return result;
    }

private:
    static bool Wait_For_Reply(const Socket &s, const sockaddr_in &target, quint16 identifier, quint16 sequence,
                               const QDeadlineTimer &deadline, int *bytes)
    {
        // 65536 bytes hold any IPv4 datagram, so no reply is truncated.
        QByteArray buffer(65536, '\0');
        for (;;) {
            const qint64 left = deadline.remainingTime();
            if (left <= 0) return false;
            pollfd p{s.fd, POLLIN, 0};
            // Each poll waits only for the time left, so stray packets cannot stretch the wait
            // past the deadline.
            const int ready = ::poll(&p, 1, int(left));
            // An interrupted poll is retried, and the time left is recomputed from the deadline.
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) return false;
            sockaddr_in from{};
            socklen_t fromSize = sizeof from;
            const ssize_t n = ::recvfrom(s.fd, buffer.data(), size_t(buffer.size()), 0,
                                         reinterpret_cast<sockaddr *>(&from), &fromSize);
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                return false; // an ICMP error for our request (host unreachable): no reply
            }
            // Packets from other hosts, which a raw socket also receives, are skipped.
            if (from.sin_addr.s_addr != target.sin_addr.s_addr) continue;
            if (Is_Our_Reply(s, reinterpret_cast<const quint8 *>(buffer.constData()), n, identifier, sequence, bytes))
                return true;
        }
    }

    // Counts requests for the identifier and wraps around at 65536.
    quint16 m_requests = 0;
};

} // namespace

std::unique_ptr<IIcmp_Echo> Make_Icmp_Echo() { return std::make_unique<Posix_Icmp_Echo>(); }

// Tests permission by opening and at once closing a socket, with the same fallback that Echo uses.
bool Icmp_Echo_Allowed(QString *why)
{
    Socket s;
    return Open_Socket(s, why);
}

} // namespace qx

#endif
