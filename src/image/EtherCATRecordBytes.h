#pragma once
// The byte form of each EtherCAT record as the gateway reads it:
// little-endian, no padding, spare bytes 0.

#include "image/EtherCATRecords.h"

#include <QByteArray>

namespace qx::image {

void Append_Slave_Record(QByteArray &out, const TEtherCAT_Master_Device &slave);
void Append_PD_Record(QByteArray &out, const TEtherCAT_Master_PD &pd);
void Append_Entry_Record(QByteArray &out, const TEtherCAT_Master_Entry &entry);
void Append_Object_Record(QByteArray &out, const TEtherCAT_Master_Object &object);
void Append_Init_Command_Record(QByteArray &out, const TEtherCAT_Master_Init_Command &command);
// The EDS file name text and its zero byte.
void Append_Eds_File_Text(QByteArray &out, const TEtherCAT_Master_CoE &coe);

} // namespace qx::image
