/*
 * Keeps the communication dialog's decisions as plain functions over control names, so they run
 * without a window. The dot key's next field comes from two fixed chains of octet control names,
 * searched by name. The other functions give the host name length cap, the bit-rate list, the
 * names DHCP disables and the wheel step.
 */
#include "settings/ParGenDialogRules.h"

#include <array>

namespace qx::pargen_ui {
namespace {

// The two chains the dot key walks: DNS primary then secondary; IP, mask, gateway.
const std::array<const char *, 8> Dns_Chain = {Primary_DNS[0],   Primary_DNS[1],   Primary_DNS[2],   Primary_DNS[3],
                                               Secondary_DNS[0], Secondary_DNS[1], Secondary_DNS[2], Secondary_DNS[3]};
// Kept apart from Dns_Chain, so the last secondary DNS field leads nowhere instead of into the
// first IP field; here the fourth IP octet leads on to the first mask octet.
const std::array<const char *, 12> Ethernet_Chain = {IP_Address[0],  IP_Address[1],  IP_Address[2],  IP_Address[3],
                                                     Subnet_Mask[0], Subnet_Mask[1], Subnet_Mask[2], Subnet_Mask[3],
                                                     Gateway[0],     Gateway[1],     Gateway[2],     Gateway[3]};

template <std::size_t N> int Position(const std::array<const char *, N> &chain, QStringView control)
{
    for (std::size_t i = 0; i < N; ++i)
        if (control == QLatin1String(chain[i])) return int(i);
    return -1;
}

template <std::size_t N> const char *Next_In(const std::array<const char *, N> &chain, int at)
{
    // Position 3 gives chain[4], the first mask octet; position 11, the fourth gateway octet,
    // gives null.
    return at + 1 < int(N) ? chain[std::size_t(at) + 1] : nullptr;
}

} // namespace

int Host_Name_Max_Length(qsizetype currentLength)
{
    // Never below the typing limit but grows to a longer loaded text: 40 characters give 40, 10
    // characters give 31.
    return int(qMax<qsizetype>(Host_Name_Typing_Limit, currentLength));
}

QStringList Baudrate_Entries()
{
    return {QStringLiteral("10K"),  QStringLiteral("20K"),  QStringLiteral("50K"),
            QStringLiteral("100K"), QStringLiteral("125K"), QStringLiteral("250K"),
            QStringLiteral("500K"), QStringLiteral("800K"), QStringLiteral("1000K")};
}

const char *Next_Octet_Field(QStringView control)
{
    if (const int at = Position(Dns_Chain, control); at >= 0) return Next_In(Dns_Chain, at);
    if (const int at = Position(Ethernet_Chain, control); at >= 0) return Next_In(Ethernet_Chain, at);
    return nullptr;
}

bool Is_Octet_Field(QStringView control)
{
    return Position(Dns_Chain, control) >= 0 || Position(Ethernet_Chain, control) >= 0;
}

QStringList Controls_Disabled_By_DHCP()
{
    QStringList names;
    // Thirteen names in this order: four IP, four mask, the gateway check box, four gateway
    // octets.
    for (const char *n : IP_Address) names << QLatin1String(n);
    for (const char *n : Subnet_Mask) names << QLatin1String(n);
    names << QLatin1String(CB_Ethernet_En_GAT);
    for (const char *n : Gateway) names << QLatin1String(n);
    return names;
}

int Wheel_Scroll_Lines(int delta, int systemLines)
{
    if (systemLines < 1) return 0;
    // A delta of 0 counts as turned towards the user: with 3 system lines, delta -120 gives 3 and
    // delta 120 gives -3.
    return delta < 1 ? systemLines : -systemLines;
}

} // namespace qx::pargen_ui
