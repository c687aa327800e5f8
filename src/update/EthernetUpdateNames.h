/*
 * Defines the fixed element names that Update_Job_Document writes into the updater's job file, so
 * the writer and any reader of that file share one spelling. Each is an inline constexpr character
 * array. Under C++17 every file that includes this header therefore sees a single definition, and
 * no definition in a source file is needed. The first group names the document root and its
 * top-level elements. The second group, prefixed Ope_, names the children written inside each
 * Operation element by Put_Operation, in the order they appear there.
 */
#pragma once
// The element names of Ethernet_Update.xml, the job file the external updater
// reads. Each constant is named after its element.

namespace qx::update_xml {

// This is the document root. Every other element is nested under it.
inline constexpr const char Ethernet_Update[] = "Ethernet_Update";
inline constexpr const char Version[] = "Version";
inline constexpr const char Title[] = "Title";
inline constexpr const char IP_Address_Dev[] = "IP_Address_Dev";
inline constexpr const char Application_Port[] = "Application_Port";
inline constexpr const char Boot_Port[] = "Boot_Port";
inline constexpr const char Boot_Port_Sec[] = "Boot_Port_Sec";
inline constexpr const char Address_Protection[] = "Address_Protection";
inline constexpr const char Protections[] = "Protections";
// Protection is written inside Protections.
inline constexpr const char Protection[] = "Protection";
inline constexpr const char Operations[] = "Operations";
// Operation is written inside Operations, once per bank or firmware file.
inline constexpr const char Operation[] = "Operation";

// The elements below appear once in every Operation, in this order.
inline constexpr const char Ope_Protection_Enabled[] = "Ope_Protection_Enabled";
inline constexpr const char Ope_GoToBoot_Before[] = "Ope_GoToBoot_Before";
inline constexpr const char Ope_GoToApp_Before[] = "Ope_GoToApp_Before";
inline constexpr const char Ope_IP_Address[] = "Ope_IP_Address";
inline constexpr const char Ope_Port[] = "Ope_Port";
inline constexpr const char Ope_Port_Sec[] = "Ope_Port_Sec";
inline constexpr const char Ope_Erase_Memory[] = "Ope_Erase_Memory";
inline constexpr const char Ope_FileName[] = "Ope_FileName";
inline constexpr const char Ope_Start_Address[] = "Ope_Start_Address";
inline constexpr const char Ope_Memory_Type[] = "Ope_Memory_Type";
inline constexpr const char Ope_Bank_Type[] = "Ope_Bank_Type";
inline constexpr const char Ope_Read_Back[] = "Ope_Read_Back";
inline constexpr const char Ope_Write_CSS[] = "Ope_Write_CSS";
inline constexpr const char Ope_Address_CSS[] = "Ope_Address_CSS";
inline constexpr const char Ope_Command_CSS[] = "Ope_Command_CSS";
inline constexpr const char Ope_Write_Internal_Data[] = "Ope_Write_Internal_Data";
inline constexpr const char Ope_WID_Address[] = "Ope_WID_Address";
inline constexpr const char Ope_WID_Command[] = "Ope_WID_Command";
inline constexpr const char Ope_WID_Data[] = "Ope_WID_Data";
// This is the last child of each Operation.
inline constexpr const char Ope_GoToApp_After[] = "Ope_GoToApp_After";

} // namespace qx::update_xml
