/*
 * Turns a table file into per-section row texts and back. Read_Table_File parses the file with
 * pugixml into TTable_File_Content, and Fill_Grids copies that content into the two grid models.
 * Table_File_Bytes and Save_Table_File serialize the grids' content rows and replace the file
 * whole. The unreadable-file helpers pick a free side name and copy a bad file there before a
 * dialog writes over it.
 */
#include "canopen/TableFile.h"

#include "canopen/CANopenTableNames.h"
#include "common/AtomicFile.h"
#include "common/ProductInfo.h"
#include "common/XmlLoad.h"
#include "common/XmlText.h"
#include "common/XmlWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace qx::canopen {
namespace {

// Attributes come in column order in the files the dialogs write, so the
// search for a name starts at the column after the last one found.
int Column_Index(const TTable_Section &section, const char *name, int from)
{
    const int n = section.Col_Count();
    for (int i = 0; i < n; ++i) {
        // The search wraps around, so a name out of order is still found. With 12 columns and from
        // 11, columns 11, 0, 1, … are tried, and the result is 0-based.
        const int c = (from + i) % n;
        if (std::strcmp(section.Columns[std::size_t(c)].Attribute, name) == 0) return c;
    }
    return -1;
}

QStringList Read_Row(const TTable_Section &section, pugi::xml_node element)
{
    QStringList cells;
    cells.resize(section.Col_Count());
    std::vector<bool> seen(std::size_t(section.Col_Count()), false);
    int next = 0;
    for (pugi::xml_attribute a = element.first_attribute(); a; a = a.next_attribute()) {
        const int c = Column_Index(section, a.name(), next);
        // Attributes that no column knows are dropped as well.
        if (c < 0 || seen[std::size_t(c)]) continue; // the first of a repeated name counts
        seen[std::size_t(c)] = true;
        // Cells start empty, so a missing attribute leaves an empty cell.
        cells[c] = Xml_To_QString(a.value());
        next = c + 1;
    }
    return cells;
}

TTable_Rows Read_Section(const TTable_Section &section, pugi::xml_node root)
{
    TTable_Rows rows;
    const pugi::xml_node node = root.child(section.Name);
    for (pugi::xml_node element = node.first_child(); element; element = element.next_sibling())
        if (element.type() == pugi::node_element) rows.push_back(Read_Row(section, element));
    return rows;
}

void Fill_Grid(const TTable_Rows &rows, TTable_Model &grid)
{
    // Clearing first means rows from an earlier fill never survive a shorter file.
    grid.Clear();
    // When a file has more rows than the grid has data rows, the rest are lost. Grid rows start at
    // 1 because row 0 is the header.
    const int n = std::min(int(rows.size()), grid.Data_Row_Count());
    for (int r = 0; r < n; ++r) grid.Set_Row(r + 1, rows[std::size_t(r)]);
}

void Write_Section(TXml_Writer &w, const TTable_Section &section, const TTable_Model &grid)
{
    const int rows = grid.Content_Row_Count();
    if (rows == 0) {
        // A grid without content still writes its section, as an empty element, so the written
        // file always has both sections.
        w.Empty(section.Name);
        return;
    }
    std::vector<TXml_Writer::Attribute> attributes;
    // Names are paired once; each row then only overwrites the values, in column order.
    for (const TTable_Column &c : section.Columns) attributes.emplace_back(c.Attribute, QString());
    w.Open(section.Name);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= section.Col_Count(); ++c) attributes[std::size_t(c - 1)].second = grid.Cell(c, r);
        w.Put_Attribute_List(canopen_xml::Row, attributes);
    }
    w.Close(section.Name);
}

} // namespace

bool Read_Table_File(const TTable_Def &def, const QString &path, TTable_File_Content &content, QString *error)
{
    // The content is reset first, so any failure leaves it empty with Exists false.
    content = TTable_File_Content{};
    pugi::xml_document doc;
    // Files over the small-file size limit are refused; Exists reports whether the file is there
    // at all.
    if (!Load_Xml_File_If_Exists(path, doc, &content.Exists, error, pugi::parse_default, Xml_Small_File_Max_Bytes)) return false;
    if (!content.Exists) return true;
    const pugi::xml_node root = Root_Element(doc);
    for (std::size_t s = 0; s < def.Sections.size(); ++s) content.Sections[s] = Read_Section(def.Sections[s], root);
    return true;
}

void Fill_Grids(const TTable_File_Content &content, TTable_Model &sga, TTable_Model &sgb)
{
    Fill_Grid(content.Sections[0], sga);
    Fill_Grid(content.Sections[1], sgb);
}

QByteArray Table_File_Bytes(const TTable_Def &def, const TTable_Model &sga, const TTable_Model &sgb)
{
    TXml_Writer w;
    w.Open(def.Root);
    Write_Section(w, def.Sections[0], sga);
    Write_Section(w, def.Sections[1], sgb);
    w.Close(def.Root);
    // The version comment follows the closing root, outside the document element.
    w.Comment(QString::fromLatin1(Software_Version_Comment));
    return w.Take();
}

bool Save_Table_File(const TTable_Def &def, const QString &path, const TTable_Model &sga, const TTable_Model &sgb,
                     QString *error)
{
    return Write_File_Atomic(path, Table_File_Bytes(def, sga, sgb), error);
}

QString Unreadable_Copy_Path(const QString &path)
{
    const QString first = path + QStringLiteral(".unreadable");
    QString candidate = first;
    // A dangling link also blocks a name: QFileInfo::exists follows links and reports false for
    // it, so isSymLink is asked separately. With PDO.xml.unreadable taken, the next try is
    // PDO.xml.unreadable.2.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = first + QLatin1Char('.') + QString::number(n);
    return candidate;
}

bool Keep_Unreadable_File(const QString &path, QString *keptAs, QString *error)
{
    const QString target = Unreadable_Copy_Path(path);
    QFile file(path);
    // QFile::copy does not overwrite an existing target, which is why the target must be a free
    // name.
    if (!file.copy(target)) {
        if (error)
            *error = QStringLiteral("%1: cannot keep the unreadable file as %2: %3")
                         .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target), file.errorString());
        return false;
    }
    if (keptAs) *keptAs = target;
    return true;
}

QString Unreadable_Table_Message(const QString &path, const QString &readError)
{
    // The name shown is computed the same way Keep_Unreadable_File computes its target, reduced to
    // a bare file name.
    return readError + QStringLiteral("\n\nThe tables open empty. OK keeps this file as %1 and writes a new one; "
                                      "Cancel leaves it as it is.")
                           .arg(QFileInfo(Unreadable_Copy_Path(path)).fileName());
}

} // namespace qx::canopen
