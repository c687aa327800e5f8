/*
 * Builds an Image_Error for each kind of failure, filling the structured fields as well as a
 * message ready to show. File paths appear with the platform's native separators, either through
 * Where or directly, and an error that is not about a row keeps row 0. File_Error passes its
 * message through unchanged, because parser and file-system texts already name the file.
 */
#include "image/ImageError.h"

#include "image/ImageLayout.h"

#include <QDir>

namespace qx::image {

static QString Where(const QString &file, const QString &section, int row)
{
    return QStringLiteral("%1: section %2, row %3").arg(QDir::toNativeSeparators(file), section).arg(row);
}

Image_Error Missing_Attribute(const QString &file, const QString &section, int row, const QString &attribute)
{
    // The braces follow the struct's field order (file, section, row, attribute, text, message);
    // the message is then built from the location prefix.
    Image_Error e{file, section, row, attribute, {}, {}};
    e.message = Where(file, section, row) + QStringLiteral(": attribute \"%1\" is missing").arg(attribute);
    return e;
}

Image_Error Not_A_Number(const QString &file, const QString &section, int row, const QString &attribute,
                         const QString &text)
{
    Image_Error e{file, section, row, attribute, text, {}};
    e.message = Where(file, section, row)
                + QStringLiteral(": attribute \"%1\" is not a number: \"%2\"").arg(attribute, text);
    return e;
}

Image_Error Too_Many_Rows(const QString &file, const QString &section, int rows, int slot_count)
{
    // Row 0 marks an error about the whole section rather than one of its rows.
    Image_Error e{file, section, 0, {}, {}, {}};
    e.message = QStringLiteral("%1: section %2 has %3 rows, but its table holds at most %4")
                    .arg(QDir::toNativeSeparators(file), section)
                    .arg(rows)
                    .arg(slot_count);
    return e;
}

Image_Error Missing_Section(const QString &file, const QString &section)
{
    Image_Error e{file, section, 0, {}, {}, {}};
    e.message = QDir::toNativeSeparators(file) +
                QStringLiteral(": no %1 section; the table editor always writes it (is its name misspelt?)").arg(section);
    return e;
}

Image_Error Missing_Element(const QString &file, const QString &element)
{
    Image_Error e{file, {}, 0, {}, {}, {}};
    e.message = QDir::toNativeSeparators(file) + QStringLiteral(": no %1 element (is its name misspelt?)").arg(element);
    return e;
}

Image_Error File_Error(const QString &file, const QString &message)
{
    // The message is stored as given, with no file prefix added; if it is empty, isSet() reports
    // false.
    Image_Error e{file, {}, 0, {}, {}, message};
    return e;
}

Image_Error Bank2_Too_Large(qint64 size)
{
    // No file is set, since the fault is a size limit; the limit is printed in both decimal and
    // hex.
    Image_Error e;
    e.message = QStringLiteral("bank 2 would be %1 bytes, but the device holds at most %2 (0x%3)")
                    .arg(size)
                    .arg(Bank2_Max_Size)
                    .arg(Bank2_Max_Size, 0, 16);
    return e;
}

Image_Error EtherCAT_Region_Too_Large(const QString &file, qint64 needed, qint64 room, const QString &where)
{
    Image_Error e{file, {}, 0, {}, {}, {}};
    // needed and room are both counted from the region's start address, as Too_Large in
    // EtherCATRegion.cpp passes them; room is printed in decimal and in hex.
    e.message = QStringLiteral("%1: the EtherCAT region does not fit in bank 2: it needs at least %2 bytes for %3, "
                               "but only %4 (0x%5) are left after the tables")
                    .arg(QDir::toNativeSeparators(file))
                    .arg(needed)
                    .arg(where)
                    .arg(room)
                    .arg(room, 0, 16);
    return e;
}

} // namespace qx::image
