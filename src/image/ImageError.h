#pragma once
// Why an image build or write stopped, precise enough to find the bad text.

#include <QString>

namespace qx::image {

struct Image_Error {
    QString file;      // full path of the file at fault (empty for a size limit)
    QString section;   // section element of a table file, when about a row
    int row = 0;       // row within the section, from 1 (0 when not about a row)
    QString attribute; // attribute that is missing or not a number
    QString text;      // the offending text
    QString message;   // the whole message, ready to show

    bool isSet() const { return !message.isEmpty(); }
};

// "file: section S, row R: attribute "A" is missing"
Image_Error Missing_Attribute(const QString &file, const QString &section, int row, const QString &attribute);
// "file: section S, row R: attribute "A" is not a number: "T""
Image_Error Not_A_Number(const QString &file, const QString &section, int row, const QString &attribute,
                         const QString &text);
// "file: no section S" (the table editors always write both sections)
Image_Error Missing_Section(const QString &file, const QString &section);
// "file: no element E" for a file whose slaves or settings live in E
Image_Error Missing_Element(const QString &file, const QString &element);
// "file: section S has N rows, but its table holds at most M"
Image_Error Too_Many_Rows(const QString &file, const QString &section, int rows, int slot_count);
// A message that already names the file (parser or file-system errors).
Image_Error File_Error(const QString &file, const QString &message);
// Bank 2 would be larger than the device's room for it.
Image_Error Bank2_Too_Large(qint64 size);
// The EtherCAT region from file would not fit in room bytes: it needs at
// least needed bytes by the point named in where ("3400 enabled slaves").
Image_Error EtherCAT_Region_Too_Large(const QString &file, qint64 needed, qint64 room, const QString &where);

} // namespace qx::image
