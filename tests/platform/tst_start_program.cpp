#include "platform/StartProgram.h"

#include <QElapsedTimer>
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

    void missingProgramIsPassedOver() { qx::Start_Program("/no/such/program", {}, false, 1000); }
};

QTEST_GUILESS_MAIN(TestStartProgram)
#include "tst_start_program.moc"
