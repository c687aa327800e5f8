/*
 * Defines the root element name and one string constant per setting element, each string equal to
 * its constant's name. Five four-entry arrays then gather the octet elements of each dotted
 * address in order, so code can loop over octets 1 to 4. The arrays point at the single constants,
 * so an element's spelling lives in one place for both uses.
 */
#pragma once
// The element names of ParGen.xml, shared by its reader, its writer and the
// image build. Each constant is named after its element.

namespace qx::pargen_xml {

// The root element that holds all the settings below.
inline constexpr const char Par_Gen[] = "Par_Gen";

// The connection group: device name, the cable and Wi-Fi DHCP switches, the DNS switch, then the
// DNS octets, one element per octet.
inline constexpr const char Eth_Conn_Device_Name[] = "Eth_Conn_Device_Name";
inline constexpr const char Eth_Conn_DHCP_Cable[] = "Eth_Conn_DHCP_Cable";
inline constexpr const char Eth_Conn_DHCP_WiFi[] = "Eth_Conn_DHCP_WiFi";
inline constexpr const char Eth_Conn_Enable_DNS[] = "Eth_Conn_Enable_DNS";
inline constexpr const char Eth_Conn_Primary_DNS1[] = "Eth_Conn_Primary_DNS1";
inline constexpr const char Eth_Conn_Primary_DNS2[] = "Eth_Conn_Primary_DNS2";
inline constexpr const char Eth_Conn_Primary_DNS3[] = "Eth_Conn_Primary_DNS3";
inline constexpr const char Eth_Conn_Primary_DNS4[] = "Eth_Conn_Primary_DNS4";
inline constexpr const char Eth_Conn_Secondary_DNS1[] = "Eth_Conn_Secondary_DNS1";
inline constexpr const char Eth_Conn_Secondary_DNS2[] = "Eth_Conn_Secondary_DNS2";
inline constexpr const char Eth_Conn_Secondary_DNS3[] = "Eth_Conn_Secondary_DNS3";
inline constexpr const char Eth_Conn_Secondary_DNS4[] = "Eth_Conn_Secondary_DNS4";
// The CANopen values, one element each.
inline constexpr const char CANopen_IDDev[] = "CANopen_IDDev";
inline constexpr const char CANopen_BAUDRATE[] = "CANopen_BAUDRATE";
inline constexpr const char CANopen_Set_Operational[] = "CANopen_Set_Operational";
inline constexpr const char CANopen_Network_Start[] = "CANopen_Network_Start";
inline constexpr const char CANopen_Delay[] = "CANopen_Delay";
inline constexpr const char CANopen_SDO_TimeOut[] = "CANopen_SDO_TimeOut";
// Address, mask and gateway octets, one element per octet, then the gateway switch.
inline constexpr const char Ethernet_IP1[] = "Ethernet_IP1";
inline constexpr const char Ethernet_IP2[] = "Ethernet_IP2";
inline constexpr const char Ethernet_IP3[] = "Ethernet_IP3";
inline constexpr const char Ethernet_IP4[] = "Ethernet_IP4";
inline constexpr const char Ethernet_SM1[] = "Ethernet_SM1";
inline constexpr const char Ethernet_SM2[] = "Ethernet_SM2";
inline constexpr const char Ethernet_SM3[] = "Ethernet_SM3";
inline constexpr const char Ethernet_SM4[] = "Ethernet_SM4";
inline constexpr const char Ethernet_GAT1[] = "Ethernet_GAT1";
inline constexpr const char Ethernet_GAT2[] = "Ethernet_GAT2";
inline constexpr const char Ethernet_GAT3[] = "Ethernet_GAT3";
inline constexpr const char Ethernet_GAT4[] = "Ethernet_GAT4";
inline constexpr const char Ethernet_EN_GAT[] = "Ethernet_EN_GAT";

// The four octets of each dotted value, first to fourth.
using Octet_Names = const char *const[4];
// Entry i is octet i + 1, the same order as the pargen_ui control arrays of the same names, so one
// index picks the same octet in the file and in the dialog.
inline constexpr Octet_Names Primary_DNS = {Eth_Conn_Primary_DNS1, Eth_Conn_Primary_DNS2, Eth_Conn_Primary_DNS3,
                                            Eth_Conn_Primary_DNS4};
inline constexpr Octet_Names Secondary_DNS = {Eth_Conn_Secondary_DNS1, Eth_Conn_Secondary_DNS2,
                                              Eth_Conn_Secondary_DNS3, Eth_Conn_Secondary_DNS4};
inline constexpr Octet_Names IP_Address = {Ethernet_IP1, Ethernet_IP2, Ethernet_IP3, Ethernet_IP4};
inline constexpr Octet_Names Subnet_Mask = {Ethernet_SM1, Ethernet_SM2, Ethernet_SM3, Ethernet_SM4};
inline constexpr Octet_Names Gateway = {Ethernet_GAT1, Ethernet_GAT2, Ethernet_GAT3, Ethernet_GAT4};

} // namespace qx::pargen_xml
