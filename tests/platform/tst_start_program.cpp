/*
 * Checks qx::Start_Program, which runs a program with arguments and waits for it up to a limit in
 * milliseconds; each test uses /bin/sh with sleep and touch as the child. The tests show that the
 * call returns once the child ends, that it returns at the limit while the child keeps running,
 * and that key events queued before the wait are never delivered. They also show that a timer due
 * during the wait fires only after it, and that a program that cannot start still lets the call
 * return.
 */
#include "platform/StartProgram.h"

#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest>
#include <QTimer>

class TestStartProgram : public QObject {
    Q_OBJECT
private slots:
    // The program's last act is visible on return: the wait lasted until it ended.
    void returnsWhenProgramEnds()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath("done");
        // The 60000 ms limit is far beyond the 0.2 s sleep, so finding the marker proves the call
        // waited for the child to end.
        qx::Start_Program("/bin/sh", {"-c", "sleep 0.2; touch '" + marker + "'"}, false, 60000);
        QVERIFY(QFile::exists(marker));
    }

    // At the limit the wait ends and the program goes on by itself.
    void leavesProgramRunningAtLimit()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath("done");
        // A 200 ms limit against a 3 s sleep: the marker is absent on return, and the check then
        // polls for up to 20 s until the child writes it.
        qx::Start_Program("/bin/sh", {"-c", "sleep 3; touch '" + marker + "'"}, true, 200);
        QVERIFY(!QFile::exists(marker));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 20000);
    }

    void userInputDuringWaitIsDropped()
    {
        int keys = 0;
        struct Counter : QObject {
            int *n;
            bool event(QEvent *e) override
            {
                if (e->type() == QEvent::KeyPress) ++*n;
                return QObject::event(e);
            }
        } counter;
        counter.n = &keys;
        QCoreApplication::postEvent(&counter, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
        qx::Start_Program("/bin/sh", {"-c", "sleep 0.1"}, false, 5000);
        // The key posted before the call is still undelivered when events are processed
        // afterwards, so the wait discarded it; the next key, posted afterwards, arrives as usual.
        QCoreApplication::processEvents();
        QCOMPARE(keys, 0);
        QCoreApplication::postEvent(&counter, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
        QCoreApplication::processEvents();
        QCOMPARE(keys, 1);
    }

    void timersWaitUntilProgramEnds()
    {
        int ticks = 0;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
        timer.start(10);
        qx::Start_Program("/bin/sh", {"-c", "sleep 0.2"}, false, 5000);
        // The 10 ms timer falls due during the 0.2 s wait, yet it has not fired on return; the
        // retrying compare then sees it fire exactly once.
        QCOMPARE(ticks, 0);
        QTRY_COMPARE(ticks, 1);
    }

    // There is no assertion here: the test passes if the call returns for a path that does not
    // exist.
    void missingProgramIsPassedOver() { qx::Start_Program("/no/such/program", {}, false, 1000); }
};

QTEST_GUILESS_MAIN(TestStartProgram)
#include "tst_start_program.moc"
