/*
 * Checks Split_Ipv4_Text, which fills four out-parameters with the dot-separated parts and returns
 * whether all four form a valid octet. The parts are compared even when it returns false.
 */
#include "common/Ipv4Text.h"
#include <QtTest>

class TestIpv4Text : public QObject {
    Q_OBJECT
private slots:
    void split_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("plain") << "192.168.2.205" << true << QStringList{"192", "168", "2", "205"};
        // Blanks around each part are trimmed.
        QTest::newRow("blanks around dots") << " 10 . 0 . 0 . 1 " << true << QStringList{"10", "0", "0", "1"};
        // Parts are read with the integer-text rules, so a $ hex part such as $C0 (192) is
        // accepted.
        QTest::newRow("hex octet") << "$C0.168.2.1" << true << QStringList{"$C0", "168", "2", "1"};
        // With only two dots the third part stays empty as well; with no dot at all, all four stay
        // empty.
        QTest::newRow("two dots only") << "192.168.2" << false << QStringList{"192", "168", "", ""};
        QTest::newRow("octet 256") << "256.1.1.1" << false << QStringList{"256", "1", "1", "1"};
        QTest::newRow("letters") << "a.b.c.d" << false << QStringList{"a", "b", "c", "d"};
        // Only the first three dots split the text, so the rest, "4.5", lands in the fourth part
        // and fails.
        QTest::newRow("extra dot ends in part 4") << "1.2.3.4.5" << false << QStringList{"1", "2", "3", "4.5"};
        QTest::newRow("empty part") << "1..3.4" << false << QStringList{"1", "", "3", "4"};
        QTest::newRow("negative") << "-1.2.3.4" << false << QStringList{"-1", "2", "3", "4"};
        QTest::newRow("no dot") << "localhost" << false << QStringList{"", "", "", ""};
    }
    void split()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(QStringList, parts);
        QString p1, p2, p3, p4;
        QCOMPARE(qx::Split_Ipv4_Text(text, p1, p2, p3, p4), ok);
        QCOMPARE((QStringList{p1, p2, p3, p4}), parts);
    }
};

QTEST_GUILESS_MAIN(TestIpv4Text)
#include "tst_ipv4_text.moc"
