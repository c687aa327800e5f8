#pragma once
// The element and attribute names of the three CANopen table files
// (PDO_CANopen.xml, SDO_Client_CANopen.xml, SDO_Server_CANopen.xml), shared by
// the table descriptions, and through them by the dialogs, the image build and
// the EDS generator. Each constant is named after its element or attribute.

namespace qx::canopen_xml {

// Roots
inline constexpr const char PDO_CANopen[] = "PDO_CANopen";
inline constexpr const char SDO_Client_CANopen[] = "SDO_Client_CANopen";
inline constexpr const char SDO_Server_CANopen[] = "SDO_Server_CANopen";

// Sections
inline constexpr const char Receive_PDO[] = "Receive_PDO";
inline constexpr const char Transmit_PDO[] = "Transmit_PDO";
inline constexpr const char SDO_Read[] = "SDO_Read";
inline constexpr const char SDO_Write[] = "SDO_Write";

// One table row
inline constexpr const char Row[] = "row";

// Attributes of a row
inline constexpr const char COB_ID[] = "COB-ID";
inline constexpr const char Dimension[] = "Dimension";
inline constexpr const char Address_B1[] = "Address_B1";
inline constexpr const char Address_B2[] = "Address_B2";
inline constexpr const char Address_B3[] = "Address_B3";
inline constexpr const char Address_B4[] = "Address_B4";
inline constexpr const char Address_B5[] = "Address_B5";
inline constexpr const char Address_B6[] = "Address_B6";
inline constexpr const char Address_B7[] = "Address_B7";
inline constexpr const char Address_B8[] = "Address_B8";
inline constexpr const char TimeOut[] = "TimeOut";
inline constexpr const char Send_Time[] = "Send_Time";
inline constexpr const char On_Change[] = "On_Change";
inline constexpr const char Mnemonic[] = "Mnemonic";
inline constexpr const char Device_ID[] = "Device_ID";
inline constexpr const char Index[] = "Index";
inline constexpr const char SubIndex[] = "SubIndex";
inline constexpr const char NByte[] = "NByte";
inline constexpr const char Poll_Time[] = "Poll_Time";

// Address_B1 .. Address_B8 by byte number - 1.
inline constexpr const char *Address_B[8] = {Address_B1, Address_B2, Address_B3, Address_B4,
                                             Address_B5, Address_B6, Address_B7, Address_B8};

// A ticked check-box cell; any other text reads as unticked.
inline constexpr const char Ticked[] = "Y";

} // namespace qx::canopen_xml
