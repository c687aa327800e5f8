#include "platform/StartProgram.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QtTest>

class TestStartProgram : public QObject {
    Q_OBJECT
private slots:
    void returnsWhenProgramEnds()
    {
        QElapsedTimer t;
        t.start();
        qx::Start_Program("/bin/true", {}, false, 5000);
        QVERIFY(t.elapsed() < 3000);
    }

    void leavesProgramRunningAtLimit()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath("done");
        QElapsedTimer t;
        t.start();
        qx::Start_Program("/bin/sh", {"-c", "sleep 1; touch '" + marker + "'"}, true, 200);
        QVERIFY(t.elapsed() < 900);
        QVERIFY(!QFile::exists(marker));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 5000);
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
        QCoreApplication::processEvents();
        QCOMPARE(keys, 0);
        QCoreApplication::postEvent(&counter, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
        QCoreApplication::processEvents();
        QCOMPARE(keys, 1);
    }

    void missingProgramIsPassedOver() { qx::Start_Program("/no/such/program", {}, false, 1000); }
};

QTEST_GUILESS_MAIN(TestStartProgram)
#include "tst_start_program.moc"
