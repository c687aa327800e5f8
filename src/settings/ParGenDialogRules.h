#pragma once
// What the communication settings dialog decides, without a window: the names
// of its controls, the octet chains of the dot key, the fields DHCP disables,
// the wheel, the bit-rate list and the host name's typing limit.

#include <QStringList>
#include <QStringView>

namespace qx::pargen_ui {

using Octet_Controls = const char *const[4];
inline constexpr Octet_Controls Primary_DNS = {"E_EthConn_Pri_DNS_IP1", "E_EthConn_Pri_DNS_IP2",
                                               "E_EthConn_Pri_DNS_IP3", "E_EthConn_Pri_DNS_IP4"};
inline constexpr Octet_Controls Secondary_DNS = {"E_EthConn_Sec_DNS_IP1", "E_EthConn_Sec_DNS_IP2",
                                                 "E_EthConn_Sec_DNS_IP3", "E_EthConn_Sec_DNS_IP4"};
inline constexpr Octet_Controls IP_Address = {"E_Ethernet_IP1", "E_Ethernet_IP2", "E_Ethernet_IP3", "E_Ethernet_IP4"};
inline constexpr Octet_Controls Subnet_Mask = {"E_Ethernet_SM1", "E_Ethernet_SM2", "E_Ethernet_SM3", "E_Ethernet_SM4"};
inline constexpr Octet_Controls Gateway = {"E_Ethernet_GAT1", "E_Ethernet_GAT2", "E_Ethernet_GAT3", "E_Ethernet_GAT4"};

inline constexpr const char E_EthConn_Device_Name[] = "E_EthConn_Device_Name";
inline constexpr const char CB_EthConn_En_DHCP_Cable[] = "CB_EthConn_En_DHCP_Cable";
inline constexpr const char CB_EthConn_En_DHCP_WiFi[] = "CB_EthConn_En_DHCP_WiFi";
inline constexpr const char CB_EthConn_Enable_DNS[] = "CB_EthConn_Enable_DNS";
inline constexpr const char E_CANopen_IDDevice[] = "E_CANopen_IDDevice";
inline constexpr const char CB_CANopen_Baudrate[] = "CB_CANopen_Baudrate";
inline constexpr const char CB_CANopen_SetOpe[] = "CB_CANopen_SetOpe";
inline constexpr const char CB_CANopen_NetOpe[] = "CB_CANopen_NetOpe";
inline constexpr const char E_CANopen_NetOpe_Delay[] = "E_CANopen_NetOpe_Delay";
inline constexpr const char E_CANopen_SDO_Timeout[] = "E_CANopen_SDO_Timeout";
inline constexpr const char CB_Ethernet_En_GAT[] = "CB_Ethernet_En_GAT";

// More than this many characters cannot be typed into the host name; a longer
// text from the file is still shown whole and can be shortened.
inline constexpr int Host_Name_Typing_Limit = 31;
// The length the host name edit takes while it holds currentLength characters.
int Host_Name_Max_Length(qsizetype currentLength);

// "10K" ... "1000K": the list position is what the file stores.
QStringList Baudrate_Entries();

// The field the dot key moves to from the octet field control, or null in the
// last field of a chain and for any other control.
const char *Next_Octet_Field(QStringView control);
bool Is_Octet_Field(QStringView control);

// The IP, mask and gateway fields and the gateway check box, which DHCP on the
// cable disables (nothing else is ever disabled but the Wi-Fi check box).
QStringList Controls_Disabled_By_DHCP();

// Lines to scroll for one wheel event: positive scrolls down (the wheel turned
// towards the user, delta below 1), negative up, lines per event being the
// system's wheel setting.
int Wheel_Scroll_Lines(int delta, int systemLines);

} // namespace qx::pargen_ui
