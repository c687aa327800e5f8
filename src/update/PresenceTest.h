#pragma once
// Whether the device answers before the update starts: echo requests, one at a
// time, until two replies have come or five seconds have passed. The clock,
// and the event pump are handed in, so tests run without waiting.

#include "platform/IcmpEcho.h"

#include <QString>

namespace qx::update {

inline constexpr int Ping_Timeout_Ms = 400;
inline constexpr int Ping_Payload_Size = 1024;
inline constexpr int Presence_Limit_Ms = 5000;
inline constexpr int Replies_Wanted = 2;

class IPresence_Clock {
public:
    virtual ~IPresence_Clock() = default;
    virtual qint64 Now_Ms() = 0; // monotonic
    virtual void Process_Events() = 0; // lets the window repaint and take clicks
};

// A monotonic clock and the application's event loop.
IPresence_Clock &System_Clock();

// Outcome of the latest echo request: 0 none yet, 1 reply, 2 no reply.
enum class Ping_Res { None = 0, Reply = 1, No_Reply = 2 };

enum class Presence_Verdict { Found, Not_Found, Error };

struct TPresence_Result {
    bool found = false;          // the last attempt had a reply
    Ping_Res ping_res = Ping_Res::None;
    int attempts = 0;
    int replies = 0;
    QString error;               // the echo client failed (bad address, no socket): the test stopped there

    // "Device Not Found!" only when the latest request had no reply; any other
    // failure is a bad address.
    Presence_Verdict Verdict() const
    {
        if (found) return Presence_Verdict::Found;
        return ping_res == Ping_Res::No_Reply ? Presence_Verdict::Not_Found : Presence_Verdict::Error;
    }
};

TPresence_Result Presence_Test(const QString &address, IIcmp_Echo &echo, IPresence_Clock &clock);

} // namespace qx::update
