/*
 * Checks qx's integer-text reading with data-driven rows: one table for 32-bit results, one for
 * 64-bit results and one for Hex_Fix. Each row is read from a QString and again from a UTF-8
 * std::string_view, and both overloads must give the same optional result. For 32 bits,
 * StrToIntDef must give the value, or its default of -1 when the text is refused. The last slot
 * shows Hex_Fix turning a "#x" form into one the parser accepts.
 */
#include "common/IntegerText.h"
#include <QtTest>

class TestIntegerText : public QObject {
    Q_OBJECT
private slots:
    // The rows define the rule: spaces may lead (tabs may not), then an optional sign, then an
    // optional hex prefix of $, 0x, 0X, x or X, then digits up to the very end, with nothing
    // trailing.
    void reads32_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint32>("value");
        QTest::newRow("decimal") << "8" << true << 8;
        QTest::newRow("plus sign") << "+8" << true << 8;
        QTest::newRow("dollar hex") << "$08" << true << 8;
        QTest::newRow("0x hex") << "0x8" << true << 8;
        QTest::newRow("0X hex") << "0X1f" << true << 31;
        QTest::newRow("x hex") << "x10" << true << 16;
        QTest::newRow("X hex") << "XfF" << true << 255;
        QTest::newRow("leading blanks") << "   8" << true << 8;
        QTest::newRow("blanks before sign") << "  -12" << true << -12;
        // The sign comes before the prefix and negates the hex value, so "-$10" reads 16 and gives
        // -16.
        QTest::newRow("negative hex") << "-$10" << true << -16;
        QTest::newRow("trailing blank") << "8 " << false << 0;
        QTest::newRow("suffix h") << "8h" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("blanks only") << "   " << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("prefix only") << "0x" << false << 0;
        QTest::newRow("blank after sign") << "- 8" << false << 0;
        QTest::newRow("hash x is not read") << "#x10" << false << 0;
        QTest::newRow("max decimal") << "2147483647" << true << 2147483647;
        QTest::newRow("min decimal") << "-2147483648" << true << qint32(-2147483647 - 1);
        // Past the qint32 range the read fails instead of wrapping.
        QTest::newRow("decimal overflow") << "2147483648" << false << 0;
        QTest::newRow("decimal underflow") << "-2147483649" << false << 0;
        QTest::newRow("sign before x") << "-x8" << true << -8;
        QTest::newRow("sign before dollar") << "+$8" << true << 8;
        QTest::newRow("sign after prefix") << "$-8" << false << 0;
        QTest::newRow("blank after prefix") << "0x 8" << false << 0;
        // Hex text is taken as a 32-bit pattern, so 0xFFFFFFFF is -1, and negating that gives 1.
        QTest::newRow("negated bit pattern") << "-0xFFFFFFFF" << true << 1;
        QTest::newRow("hex all bits is -1") << "0xFFFFFFFF" << true << -1;
        QTest::newRow("hex bit pattern") << "$80000000" << true << qint32(-2147483647 - 1);
        QTest::newRow("hex leading zeros") << "0x000000010" << true << 16;
        // Leading zeros do not count toward the width, but a ninth significant hex digit
        // overflows.
        QTest::newRow("hex overflow") << "0x100000000" << false << 0;
        QTest::newRow("decimal with hex digit") << "1A" << false << 0;
        QTest::newRow("tab is not a blank") << "\t8" << false << 0;
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("１") << false << 0;
    }
    void reads32()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint32, value);
        const auto r = qx::Parse_Integer_Text(text);
        QCOMPARE(r.has_value(), ok);
        if (ok) QCOMPARE(*r, value);
        // StrToIntDef returns the parsed value, or the given default of -1 when the text is
        // refused.
        QCOMPARE(qx::StrToIntDef(text, -1), ok ? value : -1);
        // toUtf8() returns a temporary that lives to the end of this full expression, so
        // constData() stays valid for the call. The full-width digit row becomes several bytes
        // here and must still be refused.
        QCOMPARE(qx::Parse_Integer_Text(std::string_view(text.toUtf8().constData())), r);
    }

    void reads64_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("beyond 32 bits") << "4294967296" << true << qint64(4294967296LL);
        QTest::newRow("hex 33 bits") << "0x100000181" << true << qint64(0x100000181LL);
        // Sixteen hex digits of all ones are the 64-bit pattern of -1, as eight are for 32 bits.
        QTest::newRow("hex all 64 bits") << "$FFFFFFFFFFFFFFFF" << true << qint64(-1);
        QTest::newRow("max decimal") << "9223372036854775807" << true << qint64(9223372036854775807LL);
        QTest::newRow("decimal overflow") << "9223372036854775808" << false << qint64(0);
        QTest::newRow("hex overflow") << "0x10000000000000000" << false << qint64(0);
        // Trailing text is refused in 64 bits too, such as a unit written after the number.
        QTest::newRow("trailing text") << "12 ms" << false << qint64(0);
    }
    void reads64()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        const auto r = qx::Parse_Integer_Text64(text);
        QCOMPARE(r.has_value(), ok);
        if (ok) QCOMPARE(*r, value);
        QCOMPARE(qx::Parse_Integer_Text64(std::string_view(text.toUtf8().constData())), r);
    }

    void hexFix_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fixed");
        // Each "#x" or "#X" becomes "0x", and the digits keep their case; text without "#x" is
        // returned unchanged.
        QTest::newRow("lower") << "#x1A00" << "0x1A00";
        QTest::newRow("upper") << "#X1a00" << "0x1a00";
        QTest::newRow("several") << "#x1 #X2" << "0x1 0x2";
        QTest::newRow("none") << "4096" << "4096";
    }
    void hexFix()
    {
        QFETCH(QString, text);
        QFETCH(QString, fixed);
        QCOMPARE(qx::Hex_Fix(text), fixed);
        // Parse_Integer_Text refuses "#x10" (see the "hash x is not read" row), so Hex_Fix must
        // run first; here the result reads as 0x1A00, which is 6656.
        QCOMPARE(qx::Parse_Integer_Text(qx::Hex_Fix("#x1A00")).value(), 0x1A00);
    }
};

QTEST_GUILESS_MAIN(TestIntegerText)
#include "tst_integer_text.moc"
