#pragma once
// The communication settings of a configuration (ParGen.xml): the record the
// dialog edits, read from and written to the file.

#include <QByteArray>
#include <QString>
#include <array>

namespace qx {

using Octet_Texts = std::array<QString, 4>;

// Edit texts stay exactly as typed (no trimming, no check): only the OK
// validation judges them, and the image build reads them as integer texts.
// The defaults are the dialog's for a missing file or element.
struct TParGen_Settings {
    QString Device_Name;
    bool DHCP_Cable = false;
    bool DHCP_WiFi = false;
    bool Enable_DNS = false;
    Octet_Texts Primary_DNS{QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("8")};
    Octet_Texts Secondary_DNS{QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("8"), QStringLiteral("8")};
    QString ID_Device = QStringLiteral("1");
    int Baudrate_Index = 5; // position in Baudrate_Entries()
    bool Set_Operational = false;
    bool Network_Start = false;
    QString Delay = QStringLiteral("0");
    QString SDO_Timeout = QStringLiteral("10000");
    Octet_Texts IP{QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), QStringLiteral("5")};
    Octet_Texts Mask{QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("255"), QStringLiteral("0")};
    Octet_Texts Gateway{QStringLiteral("192"), QStringLiteral("168"), QStringLiteral("0"), QStringLiteral("1")};
    bool Enable_Gateway = false;

    bool operator==(const TParGen_Settings &) const = default;
};

struct TParGen_Load {
    TParGen_Settings settings; // the defaults when the file is missing or unreadable
    bool exists = false;
    QString error; // names the file and the reason; empty when it was read
    bool ok() const { return error.isEmpty(); }
};

// A missing file or element gives its default; a flag is on only for the
// text "1"; Eth_Conn_DHCP_WiFi is never read.
TParGen_Load Load_ParGen(const QString &path);

// The file's bytes: root Par_Gen with its 31 elements in their fixed order,
// then the version comment; UTF-8, nothing before the root.
QByteArray ParGen_Xml(const TParGen_Settings &settings);

// Replaces the file whole; false with *error naming the file on failure.
bool Save_ParGen(const QString &path, const TParGen_Settings &settings, QString *error = nullptr);

// An unreadable file is kept beside its replacement under this name.
QString Unreadable_Copy_Path(const QString &path);
// Copies the file there (replacing an older copy); false with *error on failure.
bool Keep_Unreadable_Copy(const QString &path, QString *error = nullptr);

} // namespace qx
