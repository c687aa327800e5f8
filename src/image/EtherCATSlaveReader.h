#pragma once
// Reading the slaves of EtherCAT_Master.xml into the in-memory records. Only
// the contents are read here; the device addresses come from the layout.
// Elements are looked up by name, so a hand-edited slave that lacks one gets
// the default of its reading rule.

#include "image/EtherCATRecords.h"

#include <pugixml.hpp>

namespace qx::image {

// EtherCAT_List_Devices under the top-level EtherCAT_Master (null when absent).
pugi::xml_node EtherCAT_Slave_List(const pugi::xml_document &doc);

// Only a slave whose Enable says exactly "True" enters the image.
bool Is_Enabled_Slave(pugi::xml_node slave);

TEtherCAT_Master_Device Read_EtherCAT_Slave(pugi::xml_node slave);

} // namespace qx::image
