// ICMP echo on Windows through the system's ICMP helper, which needs no
// privileges.
#include <QtGlobal>
#if defined(Q_OS_WIN)

#include "platform/IcmpEcho.h"

#include <QByteArray>
#include <QStringList>

#include <winsock2.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#if defined(_MSC_VER)
#pragma comment(lib, "iphlpapi.lib")
#endif

namespace qx {
namespace {

// Four decimal octets; the address in network byte order.
bool Parse_Ipv4(const QString &text, IPAddr *address)
{
    // Exactly four dot-separated parts are needed, so "10.0.0" and "10.0.0.1.5" fail.
    const QStringList parts = text.split(u'.');
    if (parts.size() != 4) return false;
    quint32 value = 0;
    int shift = 0;
    for (const QString &part : parts) {
        bool ok = false;
        const uint octet = part.toUInt(&ok);
        // A part must start with a digit, have at most three characters and read as 0 to 255, so
        // "+1", "0010" and "256" all fail.
        if (!ok || part.isEmpty() || part.size() > 3 || !part.front().isDigit() || octet > 255) return false;
        value |= quint32(octet) << shift; // the first octet first in memory (network order)
        shift += 8;
    }
    *address = value;
    return true;
}

class Win_Icmp_Echo final : public IIcmp_Echo {
public:
    Echo_Result Echo(const Echo_Request &request) override
    {
        Echo_Result result;
        IPAddr target = 0;
        if (!Parse_Ipv4(request.address, &target)) {
            result.error = QStringLiteral("'%1' is not an IPv4 address").arg(request.address);
            return result;
        }
        // A handle is opened for each echo and closed right after the send; a failed open returns
        // the system error code without sending.
        const HANDLE icmp = IcmpCreateFile();
        if (icmp == INVALID_HANDLE_VALUE) {
            result.error = QStringLiteral("no ICMP handle (error %1)").arg(GetLastError());
            return result;
        }
        QByteArray payload(qMax(0, request.payload_size), 'A');
        // Room for one reply record, the echoed payload, 8 more bytes and 64 spare, all zeroed.
        QByteArray reply(int(sizeof(ICMP_ECHO_REPLY)) + payload.size() + 8 + 64, '\0');
        const DWORD replies = IcmpSendEcho(icmp, target, payload.data(), WORD(payload.size()), nullptr, reply.data(),
                                           DWORD(reply.size()), DWORD(request.timeout_ms));
        IcmpCloseHandle(icmp);
        const auto *echo = reinterpret_cast<const ICMP_ECHO_REPLY *>(reply.constData());
        // Only a returned reply with a success status counts; a timeout or an error reply gives
        // No_Reply.
        if (replies > 0 && echo->Status == IP_SUCCESS) {
            result.kind = Echo_Result::Kind::Reply;
            // The 8-byte ICMP header is counted with the echoed data, so a 32-byte payload gives
            // 40.
            result.bytes = 8 + echo->DataSize;
        } else {
            result.kind = Echo_Result::Kind::No_Reply;
        }
        return result;
    }
};

} // namespace

std::unique_ptr<IIcmp_Echo> Make_Icmp_Echo() { return std::make_unique<Win_Icmp_Echo>(); }

bool Icmp_Echo_Allowed(QString *why)
{
    const HANDLE icmp = IcmpCreateFile();
    if (icmp == INVALID_HANDLE_VALUE) {
        if (why) *why = QStringLiteral("no ICMP handle (error %1)").arg(GetLastError());
        return false;
    }
    IcmpCloseHandle(icmp);
    return true;
}

} // namespace qx

#endif
