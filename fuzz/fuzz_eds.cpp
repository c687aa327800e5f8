// The EDS generator on PDO and SDO server table files cut from the input:
// a refused export writes nothing; a written one is an ASCII INI file whose
// sections, and the keys within each, are all different.

#include "FuzzCheck.h"

#include "canopen/UEds.h"
#include "common/ProjectLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>

using namespace qx;

namespace {

// Every byte must be below 0x80. Lines are split on \n with a trailing \r removed, and blank or
// ';' lines are skipped. Section names and keys are compared in upper case, so [pdo] repeats
// [PDO]. Keys are only compared within one section, so the set is cleared at each header.
void Check_Ini(const QByteArray &text)
{
    for (const char c : text) QX_FUZZ_CHECK(static_cast<unsigned char>(c) < 0x80, "the EDS is ASCII");
    QSet<QByteArray> sections, keys;
    QByteArray section;
    for (const QByteArray &line : text.split('\n')) {
        const QByteArray l = line.endsWith('\r') ? line.chopped(1) : line;
        if (l.trimmed().isEmpty() || l.startsWith(';')) continue;
        if (l.startsWith('[')) {
            QX_FUZZ_CHECK(l.endsWith(']'), "a section line ends with ]", QString::fromLatin1(l));
            // Drops the brackets, so "[FileInfo]" becomes "FILEINFO".
            section = l.mid(1, l.size() - 2).toUpper();
            QX_FUZZ_CHECK(!sections.contains(section), "no EDS section appears twice", QString::fromLatin1(l));
            sections.insert(section);
            keys.clear();
            continue;
        }
        const qsizetype eq = l.indexOf('=');
        // eq > 0 refuses a line with no '=' or one that starts with it. A key before the first
        // header fails too, since section is still empty.
        QX_FUZZ_CHECK(eq > 0 && !section.isEmpty(), "every other line is key=value inside a section", QString::fromLatin1(l));
        const QByteArray key = l.left(eq).trimmed().toUpper();
        QX_FUZZ_CHECK(!keys.contains(key), "no key appears twice in a section",
              QString::fromLatin1(section + " " + key));
        keys.insert(key);
    }
    // An empty written file has no sections and fails here.
    QX_FUZZ_CHECK(!sections.isEmpty(), "the EDS has sections");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QTemporaryDir dir;
    QX_FUZZ_CHECK(dir.isValid(), "temporary folder");
    const QDir project(dir.path());
    // The first part becomes the PDO file and the second the SDO server file; an empty part leaves
    // that file absent.
    const std::vector<QByteArray> parts = fuzz::Cut_Parts(fuzz::Bytes(data, size), 2);
    fuzz::Write_Part(project.filePath(QString::fromLatin1(layout::PDO_File)), parts[0]);
    fuzz::Write_Part(project.filePath(QString::fromLatin1(layout::SDO_Server_File)), parts[1]);

    const QString out = project.filePath(QStringLiteral("out.eds"));
    // A fixed time, so the same input gives the same file on every run.
    const QDateTime when(QDate(2024, 2, 29), QTime(12, 5));
    QString error;
    // A refused export must give a reason and leave no output file behind.
    if (!eds::Export_EDS(project.path(), out, when, &error)) {
        QX_FUZZ_CHECK(!error.isEmpty(), "a refused export says why");
        QX_FUZZ_CHECK(!QFileInfo::exists(out), "a refused export writes nothing");
        return 0;
    }
    Check_Ini(fuzz::Read_Whole(out));
    return 0;
}
