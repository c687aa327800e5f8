#pragma once
// Test doubles for the presence test: an echo client that answers from a
// script and a clock that only moves when the client "waits", so no test
// really waits. Never sends anything.

#include "platform/IcmpEcho.h"
#include "update/PresenceTest.h"

#include <QList>
#include <functional>

namespace qx::test {

class Scripted_Clock final : public update::IPresence_Clock {
public:
    qint64 now = 1000;
    int pumps = 0;
    std::function<void()> on_pump; // runs at every Process_Events

    qint64 Now_Ms() override { return now; }
    void Process_Events() override
    {
        ++pumps;
        if (on_pump) on_pump();
    }
};

// One letter per echo request, in order; past the end of the script no reply comes.
//   R  a reply after 1 ms          S  a reply after 300 ms
//   -  no reply: the time-out passes
//   E  the client fails (bad address)
class Scripted_Echo final : public IIcmp_Echo {
public:
    Scripted_Echo(Scripted_Clock &clock, QString script) : m_clock(clock), m_script(std::move(script)) {}

    QList<Echo_Request> requests;

    Echo_Result Echo(const Echo_Request &request) override
    {
        const QChar step = requests.size() < m_script.size() ? m_script[requests.size()] : QChar(u'-');
        requests << request;
        switch (step.unicode()) {
        case u'R': m_clock.now += 1; return {Echo_Result::Kind::Reply, 8 + request.payload_size, {}};
        case u'S': m_clock.now += 300; return {Echo_Result::Kind::Reply, 8 + request.payload_size, {}};
        case u'E':
            return {Echo_Result::Kind::Failed, 0, QStringLiteral("'%1' is not an IPv4 address").arg(request.address)};
        default: m_clock.now += request.timeout_ms; return {Echo_Result::Kind::No_Reply, 0, {}};
        }
    }

private:
    Scripted_Clock &m_clock;
    QString m_script;
};

} // namespace qx::test
