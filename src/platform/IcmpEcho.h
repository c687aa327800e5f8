#pragma once
// ICMP echo for IPv4: one request at a time, blocking until its reply or the
// time-out. Each platform has its own file behind this interface; tests use a
// scripted double.

#include <QString>
#include <memory>

namespace qx {

struct Echo_Request {
    QString address; // dotted IPv4 text, used as given
    int timeout_ms = 400;
    int payload_size = 1024;
    quint16 sequence = 0;
};

struct Echo_Result {
    enum class Kind { Reply, No_Reply, Failed };
    Kind kind = Kind::Failed;
    int bytes = 0; // bytes of the echo reply (ICMP header and payload); 0 without one
    QString error; // Failed: why, in words ("'x' is not an IPv4 address", no socket allowed, ...)
};

class IIcmp_Echo {
public:
    virtual ~IIcmp_Echo() = default;
    virtual Echo_Result Echo(const Echo_Request &request) = 0;
};

// The platform's echo client.
std::unique_ptr<IIcmp_Echo> Make_Icmp_Echo();

// Whether this process may send echo requests at all; false with *why when the
// platform allows no ICMP socket (on Linux: datagram ICMP sockets are outside
// ping_group_range and raw sockets need CAP_NET_RAW).
bool Icmp_Echo_Allowed(QString *why = nullptr);

} // namespace qx
