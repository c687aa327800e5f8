#pragma once
// The EDS file (CiA 306, EDS 4.0) that describes the gateway to a CANopen
// master: the fixed communication objects, one receive and transmit PDO per
// row of the PDO table, and the objects of the SDO server table. Read from
// the saved table files, never from a dialog.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <vector>

namespace qx::eds {

struct TPdo_Entry {
    std::uint32_t Cob_Id = 0;
    int Dimension = 8; // data bytes, 0..255
};

struct SDO_Sub_Type {
    std::uint8_t Sub = 0;
    std::uint8_t Quantity = 0; // value size in bytes
    bool Readonly = false;
};

struct SDO_Index {
    std::uint16_t Index = 0;
    std::vector<SDO_Sub_Type> Sub_Indexs; // by Sub, equal ones in table order
};

struct TEds_Tables {
    std::vector<TPdo_Entry> Receive, Transmit; // at most 30 each
    std::vector<SDO_Index> Server;             // in order of first occurrence
};

// Reads the two files; a missing file or section counts as empty. False with
// *error naming the file (and row and attribute) when a file is not XML or a
// server row's Index, SubIndex or NByte is not an integer.
bool Read_Eds_Tables(const QString &pdoFile, const QString &sdoServerFile, TEds_Tables &tables, QString *error);

// MM-DD-YYYY and hh:mmAM/PM (12:xx is PM, 00:xx is AM).
QString Eds_Date(const QDate &date);
QString Eds_Time(const QTime &time);

// The whole file: ASCII, CR LF line ends, one more empty line at the end.
QByteArray Eds_Text(const TEds_Tables &tables, const QDateTime &now);

// The name the user typed, with ".eds" added when it has no extension.
QString With_Eds_Extension(const QString &fileName);

// Reads the project's PDO and SDO server files and writes the EDS to outFile
// whole (an older file stays intact on failure). False with *error naming
// the file and the reason.
bool Export_EDS(const QString &projectFolder, const QString &outFile, const QDateTime &now, QString *error);

} // namespace qx::eds
