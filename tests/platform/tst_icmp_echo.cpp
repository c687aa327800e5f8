#include "platform/IcmpEcho.h"

#include <QtTest>

using namespace qx;

class TestIcmpEcho : public QObject {
    Q_OBJECT
private slots:
    // Loopback answers every echo request: the reply carries the ICMP header
    // and the whole payload back.
    void loopbackAnswers()
    {
        QString why;
        if (!Icmp_Echo_Allowed(&why)) QSKIP(qPrintable("this machine allows no ICMP socket: " + why));
        const auto echo = Make_Icmp_Echo();
        for (int size : {1024, 0}) {
            const Echo_Result r = echo->Echo({"127.0.0.1", 400, size, 0});
            QVERIFY2(r.kind == Echo_Result::Kind::Reply, qPrintable(r.error));
            QCOMPARE(r.bytes, 8 + size);
        }
    }

    // Nothing is sent for a text that is not a dotted IPv4 address; the error
    // names the text.
    void badAddressFails_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("letter octet") << "192.168.2.x";
        QTest::newRow("three octets") << "192.168.2";
        QTest::newRow("octet too big") << "192.168.2.256";
        QTest::newRow("empty boxes") << "...";
        QTest::newRow("blank inside") << "192.168.2. 5";
    }
    void badAddressFails()
    {
        QFETCH(QString, address);
        const Echo_Result r = Make_Icmp_Echo()->Echo({address, 400, 1024, 0});
        QCOMPARE(r.kind, Echo_Result::Kind::Failed);
        QVERIFY2(r.error.contains("'" + address + "'"), qPrintable(r.error));
    }
};

QTEST_GUILESS_MAIN(TestIcmpEcho)
#include "tst_icmp_echo.moc"
