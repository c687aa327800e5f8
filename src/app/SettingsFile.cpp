/*
 * Reads and writes the program settings XML. Read_Settings starts from the struct's defaults and
 * overwrites only the values whose elements exist, and a file that fails to load leaves every
 * default in place. Settings_Document writes every field in a fixed order, with the four flags
 * grouped under lastinternet. Write_Settings passes those bytes to an atomic file write. The read
 * paths mirror the written ones, so a written file reads back equal.
 */
#include "app/SettingsFile.h"

#include "common/AtomicFile.h"
#include "common/XmlWriter.h"
#include "common/XmlLoad.h"
#include "common/XmlText.h"

#include <QFile>
#include <pugixml.hpp>

namespace qx {
namespace {

// Text of root/group/leaf, or nullopt when an element on the path is missing.
std::optional<QString> Lookup(const pugi::xml_node &root, const char *group, const char *leaf)
{
    // In pugixml a child of an absent node is itself empty, so this one test covers a missing
    // group and a missing leaf.
    const pugi::xml_node node = root.child(group).child(leaf);
    if (!node) return std::nullopt;
    return Xml_Element_Text(node);
}

void Read_Text(const pugi::xml_node &root, const char *group, const char *leaf, QString &value)
{
    // A missing element leaves value untouched, so the default set by the caller stands.
    if (auto text = Lookup(root, group, leaf)) value = *text;
}

void Read_Flag(const pugi::xml_node &root, const char *leaf, bool &value)
{
    // Only the exact text "1" gives true; any other text, such as "true", gives false, while a
    // missing element keeps the default.
    if (auto text = Lookup(root, "lastinternet", leaf)) value = *text == QLatin1String("1");
}

void Put_Value(TXml_Writer &w, const char *group, const char *leaf, const QString &value)
{
    w.Open(group);
    w.Put(leaf, value);
    w.Close(group);
}

} // namespace

TProgram_Settings Read_Settings(const QString &path)
{
    TProgram_Settings settings;
    pugi::xml_document doc;
    // Values are kept as they stand, blanks-only ones too; a broken file gives the defaults.
    if (!Load_Xml_File(path, doc, nullptr, Xml_Element_Text_Options, Xml_Small_File_Max_Bytes)) return settings;
    // The root element's name is not checked; only the group and leaf paths below it matter.
    const pugi::xml_node root = Root_Element(doc);
    Read_Text(root, "lastproj", "projectname", settings.Project_Name);
    Read_Text(root, "lastipadd", "ipaddress", settings.Last_Ip_Address);
    Read_Text(root, "lastlang", "language", settings.Language);
    Read_Flag(root, "enable_internet", settings.Internet_Enabled);
    Read_Flag(root, "enable_update", settings.Update_Check_Enabled);
    Read_Flag(root, "enable_jump_field_tables", settings.Jump_Field_Tables);
    Read_Flag(root, "Double_Click_Auto_Size", settings.Double_Click_Auto_Size);
    return settings;
}

// One line, no declaration; an empty value as <a></a>.
QByteArray Settings_Document(const TProgram_Settings &s)
{
    TXml_Writer w({.indented = false, .empty_as_pair = true});
    w.Open("Conf_Settings");
    Put_Value(w, "lastproj", "projectname", s.Project_Name);
    Put_Value(w, "lastipadd", "ipaddress", s.Last_Ip_Address);
    Put_Value(w, "lastlang", "language", s.Language);
    // All flags share this one group, the same fixed group that Read_Flag reads.
    w.Open("lastinternet");
    w.Put_Flag("enable_internet", s.Internet_Enabled);
    w.Put_Flag("enable_update", s.Update_Check_Enabled);
    w.Put_Flag("enable_jump_field_tables", s.Jump_Field_Tables);
    w.Put_Flag("Double_Click_Auto_Size", s.Double_Click_Auto_Size);
    w.Close("lastinternet");
    w.Close("Conf_Settings");
    return w.Take();
}

bool Write_Settings(const QString &path, const TProgram_Settings &settings, QString *error)
{
    return Write_File_Atomic(path, Settings_Document(settings), error);
}

} // namespace qx
