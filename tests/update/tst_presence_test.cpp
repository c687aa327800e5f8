/*
 * Tests Presence_Test, which pings one address repeatedly through an echo interface and a clock,
 * and Run_Device_Update, which runs the steps after it. Scripted echo replies and a scripted clock
 * make the number of attempts exact. Only a found device gets the remember callback, then the job
 * file written into the program folder, then the updater-start callback, in that order. A loopback
 * case uses the real ICMP client and is skipped where the machine refuses ICMP sockets.
 */
#include "update/DeviceUpdate.h"
#include "ScriptedEcho.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace qx;
using namespace qx::update;

class TestPresenceTest : public QObject {
    Q_OBJECT
private slots:
    // Replies are scripted per request (see ScriptedEcho.h); no reply costs
    // the 400 ms time-out, and attempts go on while no more than 5000 ms
    // have passed.
    void outcomes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("verdict");
        QTest::addColumn<int>("attempts");
        QTest::addColumn<int>("replies");
        const int found = int(Presence_Verdict::Found), notFound = int(Presence_Verdict::Not_Found),
                  error = int(Presence_Verdict::Error);
        QTest::newRow("answers every request: two attempts") << "RRRR" << found << 2 << 2;
        // Each missed attempt costs 400 ms: after 12 attempts 4800 ms have passed, still within
        // 5000, so a 13th runs, making 5200 ms, and the loop stops.
        QTest::newRow("never answers: 13 attempts in 5.2 s") << "" << notFound << 13 << 0;
        // The reply costs less than the time-out, so after it twelve misses still leave the total
        // under 5000 ms and a 14th attempt fits.
        QTest::newRow("answers the first only: the last attempt decides") << "R" << notFound << 14 << 1;
        QTest::newRow("two replies need not be consecutive") << "R--R" << found << 4 << 2;
        QTest::newRow("a late single reply on the last attempt") << "------------S" << found << 13 << 1;
        QTest::newRow("a reply that is not the last one") << "------------R" << notFound << 14 << 1;
        QTest::newRow("bad address") << "E" << error << 1 << 0;
        // ping_res keeps the outcome of the attempt before the failure.
        QTest::newRow("failure after a missed reply") << "-E" << notFound << 2 << 0;
        QTest::newRow("failure after a reply") << "RE" << error << 2 << 1;
    }
    void outcomes()
    {
        QFETCH(QString, script);
        QFETCH(int, verdict);
        QFETCH(int, attempts);
        QFETCH(int, replies);
        test::Scripted_Clock clock;
        test::Scripted_Echo echo(clock, script);
        const TPresence_Result r = Presence_Test("192.168.2.205", echo, clock);
        QCOMPARE(int(r.Verdict()), verdict);
        QCOMPARE(r.attempts, attempts);
        QCOMPARE(r.replies, replies);
        // An error text is expected exactly when the script holds an "E".
        const bool failed = script.contains('E');
        QCOMPARE(r.error.isEmpty(), !failed);
        QCOMPARE(echo.requests.size(), attempts);
        // Every request the same: sequence 0, 1024 bytes, 400 ms to answer.
        const Echo_Request &first = echo.requests.first();
        QCOMPARE(first.address, QString("192.168.2.205"));
        QCOMPARE(first.sequence, quint16(0));
        QCOMPARE(first.payload_size, 1024);
        QCOMPARE(first.timeout_ms, 400);
        // A failing attempt runs no events, so it is the one attempt without a pump.
        QCOMPARE(clock.pumps, attempts - (failed ? 1 : 0)); // events run after every answered attempt
    }

    void loopbackWithTheRealClient()
    {
        QString why;
        if (!Icmp_Echo_Allowed(&why)) QSKIP(qPrintable("this machine allows no ICMP socket: " + why));
        const auto echo = Make_Icmp_Echo();
        // Loopback answers every request, so two replies settle it on the second attempt.
        const TPresence_Result r = Presence_Test("127.0.0.1", *echo, System_Clock());
        QVERIFY2(r.found, qPrintable(r.error));
        QCOMPARE(r.attempts, 2);
        QCOMPARE(r.ping_res, Ping_Res::Reply);
    }

    // Only a device that answered gets remembered, a job and the updater.
    void updateStepsOnlyAfterAReply_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("stage");
        QTest::newRow("found") << "RR" << int(Update_Stage::Updater_Ran);
        QTest::newRow("not found") << "" << int(Update_Stage::Not_Found);
        QTest::newRow("bad address") << "E" << int(Update_Stage::Bad_Address);
    }
    void updateStepsOnlyAfterAReply()
    {
        QFETCH(QString, script);
        QFETCH(int, stage);
        QTemporaryDir dir;
        test::Scripted_Clock clock;
        test::Scripted_Echo echo(clock, script);
        QStringList steps; // each step and whether the job file was there yet
        // Reports whether the job file exists at the moment a callback runs, which shows the order
        // of the write against the callbacks.
        const auto job = [&dir] { return QFile::exists(dir.filePath("Ethernet_Update.xml")) ? "job" : "-"; };
        // The second argument is an initializer for the two callbacks: remember first, then start
        // the updater with its path.
        const TUpdate_Outcome r = Run_Device_Update({"192.168.2.205", 0, true, dir.path(), dir.filePath("P")}, echo,
                                                    clock, {[&] { steps << "remember" << job(); },
                                                            [&](const QString &updater) { steps << updater << job(); }});
        QCOMPARE(int(r.stage), stage);
        const bool ran = stage == int(Update_Stage::Updater_Ran);
        // Remembered before the job is written; the updater starts after.
        QCOMPARE(steps, (ran ? QStringList{"remember", "-", Updater_Path(dir.path()), "job"} : QStringList{}));
        QCOMPARE(QFile::exists(dir.filePath("Ethernet_Update.xml")), ran);
    }

    void jobThatCannotBeWrittenStartsNothing()
    {
        QTemporaryDir dir;
        test::Scripted_Clock clock;
        test::Scripted_Echo echo(clock, "RR");
        bool started = false;
        // The program folder "gone" does not exist, so the job cannot be written and the start
        // callback must stay unused.
        const TUpdate_Outcome r = Run_Device_Update({"10.0.0.1", 0, true, dir.filePath("gone"), dir.path()}, echo,
                                                    clock, {{}, [&started](const QString &) { started = true; }});
        QCOMPARE(r.stage, Update_Stage::Job_Not_Written);
        QVERIFY2(r.error.contains("Ethernet_Update.xml"), qPrintable(r.error));
        QVERIFY(!started);
    }
};

QTEST_GUILESS_MAIN(TestPresenceTest)
#include "tst_presence_test.moc"
