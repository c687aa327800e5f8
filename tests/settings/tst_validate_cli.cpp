// qx4k90-cli validate: the dialog's OK checks on the stored ParGen.xml.
#include "CliRunner.h"
#include "ParGenTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx::test;

// Each row runs the validate command on a temporary project folder holding only the given
// ParGen.xml, or none, and checks the exit code, the ParGen.xml line on stdout and the start of
// stderr.
class TestValidateCli : public QObject {
    Q_OBJECT
private slots:
    void judgesParGen_data()
    {
        // A null QByteArray means the file is not written at all, which is different from an empty
        // file.
        QTest::addColumn<QByteArray>("content"); // null: no file
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err"); // after "<path>: "
        QTest::newRow("missing") << QByteArray() << 0 << "missing (the image build uses its defaults)" << "";
        QTest::newRow("valid") << ParGen_With("<CANopen_IDDev>0x10</CANopen_IDDev>") << 0 << "valid" << "";
        // DNS parts are checked only when DNS is enabled, so letters pass while it is off.
        QTest::newRow("DNS letters while DNS is off")
            << ParGen_With("<Eth_Conn_Primary_DNS1>ab</Eth_Conn_Primary_DNS1>") << 0 << "valid" << "";
        QTest::newRow("node ID 128") << ParGen_With("<CANopen_IDDev>128</CANopen_IDDev>") << 1 << ""
                                     << "Error CANopen!! ID Device must be between 1 and 127";
        // The gateway is enabled with a bad GAT2, and SM4 is 300, yet only the mask error is
        // expected, so the mask is checked before the gateway and validation stops at its first
        // failure.
        QTest::newRow("first failure only")
            << ParGen_With("<Ethernet_EN_GAT>1</Ethernet_EN_GAT><Ethernet_GAT2>x</Ethernet_GAT2>"
                           "<Ethernet_SM4>300</Ethernet_SM4>")
            << 1 << "" << "Error Ethernet!! SubNet Mask 4 must be between 0 and 255";
        QTest::newRow("not well-formed") << QByteArray("<Par_Gen>\n<CANopen_IDDev>1</Par_Gen>") << 1 << ""
                                         << "not well-formed XML: ";
    }
    void judgesParGen()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, code);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir dir;
        // Native separators are used because the command reports the path in that form.
        const QString file = QDir::toNativeSeparators(QDir(dir.path()).filePath("ParGen.xml"));
        if (!content.isNull()) QVERIFY(Write_Bytes(file, content));
        const Cli_Result r = Run_Cli({"validate", dir.path()});
        QCOMPARE(r.code, code);
        // The table files of the empty project are reported as missing.
        QCOMPARE(r.out.filter("ParGen.xml"), out.isEmpty() ? QStringList() : QStringList{file + ": " + out});
        if (err.isEmpty()) QCOMPARE(r.err, QString());
        else QVERIFY2(r.err.startsWith(file + ": " + err), qPrintable(r.err));
        // Only the not-well-formed row starts with this text, so only its error must carry the
        // line number.
        if (content.startsWith("<Par_Gen>\n<CANopen")) QVERIFY2(r.err.contains(" at line 2"), qPrintable(r.err));
    }

    void badArguments()
    {
        // No project argument gives exit code 2, while a folder that does not exist gives 1.
        QCOMPARE(Run_Cli({"validate"}).code, 2);
        const Cli_Result r = Run_Cli({"validate", "/nonexistent/project"});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains("project folder not found"), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestValidateCli)
#include "tst_validate_cli.moc"
