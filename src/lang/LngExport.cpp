/*
 * Formats a text table as a .lng template and writes it. Each entry becomes STRn = ¶text¶ with CR
 * LF line ends, under a one-line comment header. The first entry a line cannot carry stops the
 * formatting, so no partial template is produced. Export_Language_Template prefixes the reason
 * with the path and writes UTF-8 with a byte-order mark through the atomic writer.
 */
#include "lang/LngExport.h"

#include "common/AtomicFile.h"

#include <QDir>

namespace qx {

namespace {
constexpr QChar Pilcrow(0x00B6);

// A line break would end the line, "/#/" would start a comment and a pilcrow
// would end the text early.
QString Unwritable_Reason(const QString &text)
{
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) return QStringLiteral("a line break");
    if (text.contains(QLatin1String("/#/"))) return QStringLiteral("\"/#/\"");
    if (text.contains(Pilcrow)) return QStringLiteral("a pilcrow");
    return {};
}
} // namespace

bool Format_Language_Template(const TText_Table &table, QString &out, QString *error)
{
    const QString eol = QStringLiteral("\r\n");
    out = QStringLiteral("/#/ QX4K90 language file: STRn = \u00B6text\u00B6, the text between the \u00B6 marks is taken exactly")
        + eol;
    for (int i = 0; i < table.Count(); ++i) {
        const QString &text = table.Text(i);
        const QString reason = Unwritable_Reason(text);
        if (!reason.isEmpty()) {
            if (error) *error = QStringLiteral("text %1 contains %2 and cannot be written to a language file").arg(i).arg(reason);
            return false;
        }
        // The pilcrows keep leading and trailing blanks that the reader would otherwise trim;
        // entry 3 holding " ok" gives STR3 = ¶ ok¶.
        out += QStringLiteral("STR%1 = ").arg(i) + Pilcrow + text + Pilcrow + eol;
    }
    return true;
}

bool Export_Language_Template(const TText_Table &table, const QString &path, QString *error)
{
    QString text;
    QString reason;
    if (!Format_Language_Template(table, text, &reason)) {
        if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        return false;
    }
    return Write_File_Atomic(path, QByteArray("\xEF\xBB\xBF") + text.toUtf8(), error);
}

} // namespace qx
