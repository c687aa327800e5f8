/*
 * Helpers for the image tests: Hex turns readable hex text into bytes, Patched overwrites parts of
 * an expected image, and Byte_Diff with QX_COMPARE_BYTES reports where two images first differ.
 * Project gives each test a temporary folder for writing configuration files, and the *_File
 * helpers produce the XML those files hold. Table_File builds a root with two sections of
 * attribute-only row elements, ending with a version comment.
 */
#pragma once
// Shared by the image tests: expected bytes written as hex, a readable diff,
// and a throw-away project folder.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

namespace qx::test {

// "81 01 00 00" (blanks, commas and line breaks are ignored)
inline QByteArray Hex(const QString &text)
{
    // Blanks, commas and newlines are removed before QByteArray::fromHex, so "81 01,00" gives the
    // three bytes 0x81 0x01 0x00.
    QByteArray digits = text.toLatin1();
    digits.replace(' ', "").replace(',', "").replace('\n', "");
    return QByteArray::fromHex(digits);
}

inline QByteArray Repeat(const QByteArray &bytes, int times) { return bytes.repeated(times); }

// 12 header bytes from the hex, 16 bytes of 0xFF and 4 zero bytes make a 32-byte record, the
// stride used for bank 2 tables.
inline QByteArray Empty_Table_Record() { return Hex("00000000 0000 00 00 00000000") + QByteArray(16, '\xFF') + QByteArray(4, '\0'); }

inline QString Hex_Line(const QByteArray &bytes, int from, int length)
{
    // mid clamps at the end of the array, so near the end fewer than length bytes are shown,
    // space-separated.
    return QString::fromLatin1(bytes.mid(from, length).toHex(' '));
}

// Empty when equal; otherwise where they first differ, with the bytes around it.
inline QString Byte_Diff(const QByteArray &actual, const QByteArray &expected)
{
    // at ends at the first mismatch, or at the shorter length when one array is a prefix of the
    // other; differing counts only over the common length, so extra bytes in the longer array are
    // not counted.
    if (actual == expected) return {};
    int at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    int differing = 0;
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i) differing += actual[i] != expected[i];
    // The window starts 8 bytes before the mismatch and shows 32 bytes, e.g. a mismatch at 20
    // shows bytes 0x0c to 0x2b of both arrays.
    const int from = qMax(0, at - 8);
    return QStringLiteral("sizes %1 (actual) / %2 (expected); %3 bytes differ; first at offset %4 (0x%5)\n"
                          "  actual   @0x%6: %7\n  expected @0x%6: %8")
        .arg(actual.size())
        .arg(expected.size())
        .arg(differing)
        .arg(at)
        .arg(at, 0, 16)
        .arg(from, 0, 16)
        .arg(Hex_Line(actual, from, 32), Hex_Line(expected, from, 32));
}

// do/while(false) lets the macro act as one statement after an if; QFAIL returns from the
// enclosing function, so the macro belongs in a void test function.
#define QX_COMPARE_BYTES(actual, expected)                                                                   \
    do {                                                                                                       \
        const QString qx_diff = qx::test::Byte_Diff((actual), (expected));                                     \
        if (!qx_diff.isEmpty()) QFAIL(qPrintable(qx_diff));                                                    \
    } while (false)

// "48: C0 A8 00 01 | 1300: 41 42" applied over base.
inline QByteArray Patched(QByteArray base, const QString &patches)
{
    // Patches are split on '|', skipping empty parts; the offset is parsed with base 0, so
    // "0xC000" is hex and "48" is decimal.
    for (const QString &patch : patches.split(u'|', Qt::SkipEmptyParts)) {
        const int colon = patch.indexOf(u':');
        const int offset = patch.left(colon).trimmed().toInt(nullptr, 0);
        const QByteArray bytes = Hex(patch.mid(colon + 1));
        // The patch overwrites exactly as many bytes as it supplies, so a patch inside the array
        // keeps its size.
        base.replace(offset, bytes.size(), bytes);
    }
    return base;
}

class Project {
public:
    // The temporary folder and everything written into it are removed when the Project is
    // destroyed.
    Project() { QVERIFY(m_dir.isValid()); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return QDir(m_dir.path()).filePath(name); }

    void write(const QString &name, const QByteArray &content) const
    {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private:
    QTemporaryDir m_dir;
};

// A table file as the editors write it: rows are attribute lists such as
// R"(COB-ID="0x181" Dimension="2")".
inline QByteArray Table_File(const char *root, const char *sectionA, const QStringList &rowsA, const char *sectionB,
                             const QStringList &rowsB)
{
    // Each row becomes an empty row element whose attributes are the given text, indented inside
    // its section element.
    auto section = [](const char *name, const QStringList &rows) {
        QByteArray s = QByteArray("  <") + name + ">\n";
        for (const QString &r : rows) s += "    <row " + r.toUtf8() + "/>\n";
        return s + "  </" + name + ">\n";
    };
    // Both sections are always written, even when empty; the trailing comment line follows the
    // closing root tag.
    return QByteArray("<") + root + ">\n" + section(sectionA, rowsA) + section(sectionB, rowsB) + "</" + root
           + ">\n<!--SW_VERSION = 1.001-->\n";
}

inline QByteArray PDO_File(const QStringList &receive, const QStringList &transmit = {})
{
    return Table_File("PDO_CANopen", "Receive_PDO", receive, "Transmit_PDO", transmit);
}
inline QByteArray SDO_Server_File(const QStringList &read, const QStringList &write = {})
{
    return Table_File("SDO_Server_CANopen", "SDO_Read", read, "SDO_Write", write);
}
inline QByteArray SDO_Client_File(const QStringList &read, const QStringList &write = {})
{
    return Table_File("SDO_Client_CANopen", "SDO_Read", read, "SDO_Write", write);
}

// ParGen.xml with the given child elements, e.g. "<Ethernet_IP1>10</Ethernet_IP1>".
inline QByteArray ParGen_File(const QString &elements)
{
    return "<Par_Gen>" + elements.toUtf8() + "</Par_Gen>\n<!--SW_VERSION = 1.001-->\n";
}

} // namespace qx::test
