#include "update/PresenceTest.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace qx::update {
namespace {

class System_Presence_Clock final : public IPresence_Clock {
public:
    System_Presence_Clock() { m_clock.start(); }
    qint64 Now_Ms() override { return m_clock.elapsed(); }
    void Process_Events() override
    {
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
    }

private:
    QElapsedTimer m_clock;
};

} // namespace

IPresence_Clock &System_Clock()
{
    static System_Presence_Clock clock;
    return clock;
}

// ping_res is not reset between attempts: each reply overwrites it, so when
// the time runs out the last attempt decides, and the two counted replies
// need not be consecutive.
TPresence_Result Presence_Test(const QString &address, IIcmp_Echo &echo, IPresence_Clock &clock)
{
    TPresence_Result r;
    const qint64 start = clock.Now_Ms();
    const Echo_Request request{address, Ping_Timeout_Ms, Ping_Payload_Size, 0};
    do {
        ++r.attempts;
        const Echo_Result echoed = echo.Echo(request);
        if (echoed.kind == Echo_Result::Kind::Failed) {
            r.error = echoed.error;
            return r;
        }
        r.ping_res = echoed.kind == Echo_Result::Kind::Reply && echoed.bytes > 0 ? Ping_Res::Reply : Ping_Res::No_Reply;
        // The client reports within its call (up to the time-out), so there is
        // no reply left to wait for here; the window repaints and takes clicks
        // between attempts.
        clock.Process_Events();
        if (r.ping_res == Ping_Res::Reply && ++r.replies == Replies_Wanted) break;
    } while (clock.Now_Ms() - start <= Presence_Limit_Ms);
    r.found = r.ping_res == Ping_Res::Reply;
    return r;
}

} // namespace qx::update
