// The built-in English table: size, no empty entry, and a sample of texts from
// every window's block, blanks included.
#include "lang/ProgramTexts.h"
#include "lang/TextTable.h"

#include <QtTest>

class TestDefaultTexts : public QObject {
    Q_OBJECT
private slots:
    // Count and the Size constant must both be 5900, and every index from 0 to 5899 must give
    // non-empty text; a failure names the index.
    void size_and_no_empty_entry()
    {
        qx::TText_Table t;
        t.Build_Default_Texts();
        QCOMPARE(t.Count(), 5900);
        QCOMPARE(qx::TText_Table::Size, 5900);
        for (int i = 0; i < t.Count(); ++i) QVERIFY2(!t.Text(i).isEmpty(), qPrintable(QString::number(i)));
    }

    // Reads from a table on which Build_Default_Texts was never called; indices -1 and 5900, one
    // step outside each end of 0..5899, give a single blank rather than failing.
    void out_of_range_is_a_blank()
    {
        const qx::TText_Table t;
        QCOMPARE(t.Text(-1), QStringLiteral(" "));
        QCOMPARE(t.Text(5900), QStringLiteral(" "));
    }

    // One sample per window block; rows whose text is " " are indices with no English text, such
    // as reserved or other-model slots, which hold a single blank.
    void text_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        // main window, with the pieces that are joined to names
        QTest::newRow("0") << 0 << "Begin";
        QTest::newRow("8") << 8 << "Step 8";
        // Texts that are joined to names keep their trailing blanks, and the comparison is exact,
        // so trimming them would fail these rows.
        QTest::newRow("9") << 9 << "None Configuration Opened ";
        QTest::newRow("11") << 11 << "Opened Configuration of the Converter : ";
        QTest::newRow("18") << 18 << "Error! Project not Valid";
        QTest::newRow("26") << 26 << "Update the actual Firmware and/or Configuration in the device";
        QTest::newRow("27 other model") << 27 << " ";
        QTest::newRow("48") << 48 << "Create the CANopen EDS for Actual Configuration";
        QTest::newRow("79 reserved") << 79 << " ";
        QTest::newRow("99 reserved") << 99 << " ";
        // configurations
        QTest::newRow("106") << 106 << "Error! Name project is not valid because directory already exists";
        QTest::newRow("107") << 107 << "Error! Name Project is not valid";
        QTest::newRow("202") << 202 << "List of Avaliable Configurations";
        // options
        QTest::newRow("304") << 304 << "Selected Language : ";
        QTest::newRow("305") << 305 << "Page ";
        // " / " keeps a blank on both sides, and 318 is a lone "?", so each piece must match
        // character for character.
        QTest::newRow("306") << 306 << " / ";
        QTest::newRow("316") << 316 << "Do you want to change the Language from ";
        QTest::newRow("317") << 317 << " to ";
        QTest::newRow("318") << 318 << "?";
        QTest::newRow("321") << 321 << "Enable Auto Size of Table Columns by Double Click";
        // communication settings
        QTest::newRow("401") << 401 << "Set Communication Setting";
        QTest::newRow("419") << 419 << "Insert Fourth byte of Primary DNS";
        QTest::newRow("438") << 438 << "Insert First byte of Default Gateway";
        QTest::newRow("442 hidden port") << 442 << " ";
        // Misspellings such as "millisecons" and "Avaliable" are compared exactly, so correcting
        // the table's spelling makes these rows fail.
        QTest::newRow("618") << 618 << "SDO Client TimeOut (1/10 millisecons)";
        QTest::newRow("1058") << 1058 << "Error Secondary DNS!! DNS 4 must be between 0 and 255";
        QTest::newRow("1134") << 1134 << "Error CANopen!! ID Device must be between 1 and 127";
        QTest::newRow("1153") << 1153 << "Error Ethernet!! GATEWAY IP 4 must be between 0 and 255";
        QTest::newRow("1336") << 1336 << "Do you want to exit without saving changes?";
        // table editors' shared messages
        QTest::newRow("1500") << 1500 << "Row Already used. Do you want to overwrite the values?";
        QTest::newRow("1502") << 1502 << "Error!!! Copy a valid row before Paste it";
        // device update
        QTest::newRow("1603") << 1603 << "Update Device Using the Ethernet Port";
        QTest::newRow("1615") << 1615 << "Firmware + Configuration";
        QTest::newRow("1637") << 1637 << "Error!!! Check the Ip Address";
        QTest::newRow("1700 other model") << 1700 << " ";
        // CANopen tables
        QTest::newRow("2626") << 2626 << "Add B8";
        QTest::newRow("2644") << 2644 << "Insert the Dimension in Byte of CANopen PDO Frame (from 1 to 8)";
        QTest::newRow("2652") << 2652 << "Insert the position of array where put the byte 8 of CANopen PDO frame";
        QTest::newRow("2668") << 2668 << "Error row ";
        QTest::newRow("2678") << 2678 << "!! [Receive PDO] Address Byte8 must be between 0 and ";
        QTest::newRow("2689") << 2689 << "!! [Transmit PDO] Address Byte8 must be between 0 and ";
        QTest::newRow("2691") << 2691 << "Are you sure to delete the Row number ";
        QTest::newRow("2739") << 2739 << "Insert the ID Device of CANopen Device of SDO Request";
        QTest::newRow("2747") << 2747 << "Insert the position of array where place in byte 4 of CANopen SDO Request";
        QTest::newRow("2774") << 2774 << "!! [SDO Write] Poll Time must be between 0 and 100000000";
        QTest::newRow("2820") << 2820 << "Add Byte1";
        QTest::newRow("2845") << 2845 << "Insert the position of array where write the byte 1 of CANopen SDO Request";
        QTest::newRow("2864") << 2864 << "!! [SDO in Write] Address Byte4 must be between 0 and ";
        QTest::newRow("3000 other model") << 3000 << " ";
        // EtherCAT dialogs
        QTest::newRow("5302") << 5302 << "EtherCAT Master Devices List";
        QTest::newRow("5387") << 5387 << "Time (ms)";
        // The %d placeholders are part of the stored text and are compared as literal characters.
        QTest::newRow("5405") << 5405
            << "Node Address Error!!! EtherCAT Master Devices List Row %d, the Node Address must be between 0 and 65535";
        QTest::newRow("5412") << 5412
            << "EtherCAT Master Devices List Row %d. Process Data Output Row %d. Position Error!!! Position must be between 0 and %d";
        QTest::newRow("5420") << 5420 << "Error!! File Malformed or No All Reference Files Found";
        QTest::newRow("5509") << 5509 << "Revision Number";
        // The double blank in "List of  available" is part of the text and must stay.
        QTest::newRow("5611") << 5611 << "List of  available Module for the Selected Slot";
        QTest::newRow("5729") << 5729 << "It is not possible to select this PDO for Index/SubIndex already used";
        QTest::newRow("5810") << 5810 << "Data Type";
        // The last index, 5899, holds a blank.
        QTest::newRow("5899 last") << 5899 << " ";
    }
    // Each row builds its own table, so no row depends on another.
    void text()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        qx::TText_Table t;
        t.Build_Default_Texts();
        QCOMPARE(t.Text(index), text);
    }

    // The program-wide table already holds the 5900 defaults when a test first reads it, without
    // Build_Default_Texts being called here.
    void program_table_starts_with_defaults()
    {
        QCOMPARE(qx::Texts().Count(), 5900);
        QCOMPARE(qx::Txt(18), QStringLiteral("Error! Project not Valid"));
    }

    // Apply_Language_Text changes entries 0 and 79; building again must put back both, including
    // 79's blank, so defaults are rebuilt in full rather than only filling gaps.
    void rebuilding_discards_changes()
    {
        qx::TText_Table t;
        t.Build_Default_Texts();
        t.Apply_Language_Text(QStringLiteral("STR0 = Inizio\nSTR79 = x"));
        t.Build_Default_Texts();
        QCOMPARE(t.Text(0), QStringLiteral("Begin"));
        QCOMPARE(t.Text(79), QStringLiteral(" "));
    }
};

QTEST_GUILESS_MAIN(TestDefaultTexts)
#include "tst_default_texts.moc"
