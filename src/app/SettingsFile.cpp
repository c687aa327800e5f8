#include "app/SettingsFile.h"

#include "common/AtomicFile.h"
#include "common/XmlLoad.h"
#include "common/XmlText.h"

#include <QFile>
#include <pugixml.hpp>
#include <sstream>

namespace qx {
namespace {

// Text of root/group/leaf, or nullopt when an element on the path is missing.
std::optional<QString> Lookup(const pugi::xml_node &root, const char *group, const char *leaf)
{
    const pugi::xml_node node = root.child(group).child(leaf);
    if (!node) return std::nullopt;
    return Xml_Element_Text(node);
}

void Read_Text(const pugi::xml_node &root, const char *group, const char *leaf, QString &value)
{
    if (auto text = Lookup(root, group, leaf)) value = *text;
}

void Read_Flag(const pugi::xml_node &root, const char *leaf, bool &value)
{
    if (auto text = Lookup(root, "lastinternet", leaf)) value = *text == QLatin1String("1");
}

void Add_Value(pugi::xml_node &root, const char *group, const char *leaf, const QString &value)
{
    root.append_child(group).append_child(leaf).text().set(value.toUtf8().constData());
}

const char *Flag_Text(bool flag) { return flag ? "1" : "0"; }

} // namespace

TProgram_Settings Read_Settings(const QString &path)
{
    TProgram_Settings settings;
    pugi::xml_document doc;
    // Values are kept as they stand, blanks-only ones too; a broken file gives the defaults.
    if (!Load_Xml_File(path, doc, nullptr, Xml_Element_Text_Options, Xml_Small_File_Max_Bytes)) return settings;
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

QByteArray Settings_Document(const TProgram_Settings &s)
{
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Conf_Settings");
    Add_Value(root, "lastproj", "projectname", s.Project_Name);
    Add_Value(root, "lastipadd", "ipaddress", s.Last_Ip_Address);
    Add_Value(root, "lastlang", "language", s.Language);
    pugi::xml_node flags = root.append_child("lastinternet");
    flags.append_child("enable_internet").text().set(Flag_Text(s.Internet_Enabled));
    flags.append_child("enable_update").text().set(Flag_Text(s.Update_Check_Enabled));
    flags.append_child("enable_jump_field_tables").text().set(Flag_Text(s.Jump_Field_Tables));
    flags.append_child("Double_Click_Auto_Size").text().set(Flag_Text(s.Double_Click_Auto_Size));
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

bool Write_Settings(const QString &path, const TProgram_Settings &settings, QString *error)
{
    return Write_File_Atomic(path, Settings_Document(settings), error);
}

} // namespace qx
