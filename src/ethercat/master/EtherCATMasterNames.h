/*
 * Gives each element name of the file one spelling, as a char array with static storage and one
 * definition across translation units, so the writer's Open and Put calls and the reader's child
 * lookups match the same text. The loader's CoE field table keeps pointers to these arrays in a
 * constexpr table, which needs that static storage. Changing a value changes the format for the
 * writer and the reader at once, and files already saved would no longer match.
 */
#pragma once
// The element names of EtherCAT_Master.xml, shared by its writer, its reader
// and the image build. Each constant is named after its element.

namespace qx::master_xml {

// Inside a CoE_Object, Access, BitLength, BitOffset, Type, Name, Index and SubIndex come from the
// ESI-derived object. The loader passes over them and rebuilds them from the ESI copy.
inline constexpr const char Access[] = "Access";
inline constexpr const char Add_PDO[] = "Add_PDO";
inline constexpr const char Add_PDO_List[] = "Add_PDO_List";
inline constexpr const char Alignment[] = "Alignment";
// PositionRead, BitAddressRead, TimeRead, PositionWrite, BitAddressWrite, TimeWrite and Mnemonic
// are the CoE object texts that the loader takes back as the user's choices.
inline constexpr const char BitAddressRead[] = "BitAddressRead";
inline constexpr const char BitAddressWrite[] = "BitAddressWrite";
inline constexpr const char BitLength[] = "BitLength";
inline constexpr const char BitOffset[] = "BitOffset";
// Bit_Len belongs to process data entries and BitLength to CoE objects; the two spellings are not
// interchangeable.
inline constexpr const char Bit_Len[] = "Bit_Len";
inline constexpr const char CoE[] = "CoE";
inline constexpr const char CoE_Object[] = "CoE_Object";
inline constexpr const char CoE_Object_List[] = "CoE_Object_List";
inline constexpr const char CompleteAccess[] = "CompleteAccess";
inline constexpr const char Control_Byte_In[] = "Control_Byte_In";
inline constexpr const char Control_Byte_Out[] = "Control_Byte_Out";
inline constexpr const char DS402Channels[] = "DS402Channels";
inline constexpr const char Data[] = "Data";
inline constexpr const char Datatype[] = "Datatype";
inline constexpr const char Default_Size_In[] = "Default_Size_In";
inline constexpr const char Default_Size_Out[] = "Default_Size_Out";
// Written as an integer. The loader refuses a missing or negative value, and also an index past
// the ESI copy's device count.
inline constexpr const char Device_Index[] = "Device_Index";
inline constexpr const char Device_Name[] = "Device_Name";
inline constexpr const char DiagHistory[] = "DiagHistory";
// Must be a plain file name. It is looked up below the project's ESI_Files folder, not taken as a
// path.
inline constexpr const char ESI_FileName[] = "ESI_FileName";
inline constexpr const char EdsFile[] = "EdsFile";
// Used at two levels. A slave's Enable holds Enable_True or Enable_False as text, while a CoE
// object's Enable is a flag that the loader takes as set only when its text is exactly "1".
inline constexpr const char Enable[] = "Enable";
// The six _In and six _Out names are the sync manager fields, written only when the matching sync
// manager exists.
inline constexpr const char Enable_In[] = "Enable_In";
inline constexpr const char Enable_Out[] = "Enable_Out";
inline constexpr const char Entry[] = "Entry";
inline constexpr const char Entry_List[] = "Entry_List";
inline constexpr const char EtherCAT_Device[] = "EtherCAT_Device";
// The writer always puts this element, as an empty element when there are no slaves. The loader
// reports a file without it and reads nothing from it.
inline constexpr const char EtherCAT_List_Devices[] = "EtherCAT_List_Devices";
inline constexpr const char EtherCAT_Master[] = "EtherCAT_Master";
inline constexpr const char Fixed[] = "Fixed";
// Its meaning depends on the parent: an Add_PDO index into the slave's mappable list, a process
// data item or entry index, a CoE object index, or an init command index.
inline constexpr const char Index[] = "Index";
inline constexpr const char Info_Reference[] = "Info_Reference";
inline constexpr const char Info_References[] = "Info_References";
inline constexpr const char InitCmd[] = "InitCmd";
inline constexpr const char InitCmd_List[] = "InitCmd_List";
// A flag; items with it set follow the device items, and the loader counts slot positions from the
// first of them.
inline constexpr const char Is_Slot[] = "Is_Slot";
inline constexpr const char Mailbox_Conf[] = "Mailbox_Conf";
inline constexpr const char Mandatory[] = "Mandatory";
inline constexpr const char Max_Size_In[] = "Max_Size_In";
inline constexpr const char Max_Size_Out[] = "Max_Size_Out";
inline constexpr const char Min_Size_In[] = "Min_Size_In";
inline constexpr const char Min_Size_Out[] = "Min_Size_Out";
inline constexpr const char Mnemonic[] = "Mnemonic";
// Name is used for a module's ModuleName, a process data item or entry, and a CoE object. It is
// distinct from Name_Module, Name_Class and Name_Description.
inline constexpr const char Name[] = "Name";
inline constexpr const char Name_Class[] = "Name_Class";
inline constexpr const char Name_Description[] = "Name_Description";
inline constexpr const char Name_Module[] = "Name_Module";
inline constexpr const char Node_Address[] = "Node_Address";
inline constexpr const char OnCMDWrite[] = "OnCMDWrite";
inline constexpr const char OnChangeWrite[] = "OnChangeWrite";
inline constexpr const char OnTimerWrite[] = "OnTimerWrite";
inline constexpr const char Original_Index[] = "Original_Index";
inline constexpr const char PDO_Map_Select[] = "PDO_Map_Select";
inline constexpr const char PDO_Mapping[] = "PDO_Mapping";
inline constexpr const char PDO_Mapping_Inputs[] = "PDO_Mapping_Inputs";
inline constexpr const char PDO_Mapping_Outputs[] = "PDO_Mapping_Outputs";
inline constexpr const char PdoAssign[] = "PdoAssign";
inline constexpr const char PdoConfig[] = "PdoConfig";
inline constexpr const char PdoUpload[] = "PdoUpload";
// Of a process data entry, the loader takes back only Position, StartBit and Mnemonic, and only
// when the child is present.
inline constexpr const char Position[] = "Position";
inline constexpr const char PositionRead[] = "PositionRead";
inline constexpr const char PositionWrite[] = "PositionWrite";
inline constexpr const char ProcessData_Conf[] = "ProcessData_Conf";
inline constexpr const char ProcessData_Input[] = "ProcessData_Input";
inline constexpr const char ProcessData_List_Input[] = "ProcessData_List_Input";
inline constexpr const char ProcessData_List_Output[] = "ProcessData_List_Output";
inline constexpr const char ProcessData_Output[] = "ProcessData_Output";
inline constexpr const char Product_Code[] = "Product_Code";
// A per-entry flag under a PDO's Entry_List, matched back to the entries by position.
inline constexpr const char Removed[] = "Removed";
inline constexpr const char Revision_Number[] = "Revision_Number";
inline constexpr const char RxPdo[] = "RxPdo";
inline constexpr const char SdoInfo[] = "SdoInfo";
inline constexpr const char SdoUploadWithMaxLength[] = "SdoUploadWithMaxLength";
inline constexpr const char SegmentedSdo[] = "SegmentedSdo";
inline constexpr const char Selected_Module[] = "Selected_Module";
inline constexpr const char Selected_Modules[] = "Selected_Modules";
inline constexpr const char Slot_Conf[] = "Slot_Conf";
inline constexpr const char Slot_Instance_Number[] = "Slot_Instance_Number";
inline constexpr const char Slot_Number[] = "Slot_Number";
inline constexpr const char Slots_Conf[] = "Slots_Conf";
inline constexpr const char StartBit[] = "StartBit";
inline constexpr const char Start_Address_In[] = "Start_Address_In";
inline constexpr const char Start_Address_Out[] = "Start_Address_Out";
inline constexpr const char SubIndex[] = "SubIndex";
inline constexpr const char TimeDistribution[] = "TimeDistribution";
inline constexpr const char TimeRead[] = "TimeRead";
inline constexpr const char TimeWrite[] = "TimeWrite";
// TxPdo items go under PDO_Mapping_Inputs and RxPdo items under PDO_Mapping_Outputs.
inline constexpr const char TxPdo[] = "TxPdo";
inline constexpr const char Type[] = "Type";
inline constexpr const char Vendor_ID[] = "Vendor_ID";
inline constexpr const char Vendor_Name[] = "Vendor_Name";

// The texts of a slave's Enable element.
inline constexpr const char Enable_True[] = "True";
// The loader compares the text with this exact value only: any other text counts as enabled.
inline constexpr const char Enable_False[] = "False";

} // namespace qx::master_xml
