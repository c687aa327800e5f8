// qx4k90-cli esi FILE [--device N]: what the EtherCAT dialog would take from an
// ESI file, as tab-separated rows. Each kind of row is announced by a header
// row ("# " and the kind, then its column titles), as show-slaves does.

#include "cli/CliArgs.h"
#include "cli/CliCommand.h"
#include "ethercat/esi/EsiFilePath.h"
#include "ethercat/slave/UESI_File_Decode.h"
#include "common/XmlLoad.h"
#include "ethercat/slave/UntakenPdos.h"

#include <QDir>

#include <QFileInfo>

namespace qx::cli {
namespace {

// Prints one tab-separated row whose first field is the kind of row, as its header announced it.
void Row(std::initializer_list<QString> fields) { Out_Row(QStringList(fields)); }

// '|' separates the titles: Header("slot", "Slot|Instance") prints one row with "# slot", "Slot"
// and "Instance".
void Header(const char *kind, const char *titles)
{
    Out_Row(QStringList{QStringLiteral("# ") + QLatin1String(kind)} + QString::fromLatin1(titles).split(u'|'));
}

void Device_Header() { Header("device", "N|Name|Vendor|Product Code|Revision"); }

void Print_Devices(const TESI_File &esi)
{
    // The vendor is empty when the file has no Vendor element.
    const QString vendor = esi.EtherCATInfo->Vendor ? esi.EtherCATInfo->Vendor->Name : QString();
    const std::vector<TDevice> &devices = esi.Devices();
    Device_Header();
    // i is the number that --device N takes for this device.
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const TDevice &d = devices[i];
        Row({QStringLiteral("device"), QString::number(i), d.Name, vendor, d.DeviceType.ProductCode,
             d.DeviceType.RevisionNo});
    }
}

void Print_Slots(const TESI_File &esi)
{
    Header("slot", "Slot|Instance|Instance Name|Module Ident|Module Class|Module Name");
    // One row is printed for each module that a slot offers; the slot and instance numbers count
    // from 0.
    for (std::size_t s = 0; s < esi.Slots_List.size(); ++s) {
        const TSlot_Def &slot = esi.Slots_List[s];
        for (std::size_t i = 0; i < slot.Select_Module.size(); ++i) {
            const TModuleForSlot &m = slot.Select_Module[i];
            Row({QStringLiteral("slot"), QString::number(s), QString::number(i), m.ModuleName, m.ModuleIdent,
                 m.ModuleClass, m.Name});
        }
    }
}

void Print_PDOs(const std::vector<TPD_Def> &list, const QString &direction)
{
    for (const TPD_Def &pd : list) {
        // A slot PDO is placed as "slot S.I", and any other PDO as "device".
        const QString where = pd.Is_Slot ? QStringLiteral("slot %1.%2").arg(pd.Slot_No).arg(pd.Slot_InstanceNo)
                                         : QStringLiteral("device");
        // The entries of each PDO follow its own row, so pdo and entry rows interleave.
        Row({QStringLiteral("pdo"), direction, where, pd.Index, pd.OrigIndex, pd.Name, QString::number(pd.Fixed),
             QString::number(pd.Mandatory)});
        for (const TPD_Entry_Def &e : pd.Entry_List)
            Row({QStringLiteral("entry"), direction, e.Index, e.OrigIndex, e.SubIndex, e.Bit_Len, e.Datatype,
                 e.Name});
    }
}

void Print_Mappable(const std::vector<std::unique_ptr<TPDOMapVar>> &list, const QString &direction)
{
    for (const auto &v : list)
        Row({QStringLiteral("mappable"), direction, v->Index_, v->SubIndex, v->BitSize, v->DataType, v->Name});
}

void Print_Prepared(const TESI_File &esi)
{
    // The device is dereferenced here, so PrepareDevice must have run with a valid DeviceIndex
    // first.
    const TDevice &d = *esi.Device();
    const QString vendor = esi.EtherCATInfo->Vendor ? esi.EtherCATInfo->Vendor->Name : QString();
    Device_Header();
    Row({QStringLiteral("device"), QString::number(esi.DeviceIndex), d.Name, vendor, d.DeviceType.ProductCode,
         d.DeviceType.RevisionNo});
    Print_Slots(esi);
    const QString in = QStringLiteral("in"), out = QStringLiteral("out");
    // Both headers come before any PDO rows, because the pdo and entry rows interleave below them.
    Header("pdo", "Direction|Where|Index|ESI Index|Name|Fixed|Mandatory");
    Header("entry", "Direction|Index|ESI Index|SubIndex|Bit Length|Data Type|Name");
    // Device PDOs come before slot PDOs, first for inputs and then for outputs.
    Print_PDOs(esi.PD_In_List, in);
    Print_PDOs(esi.PD_In_Slot_List, in);
    Print_PDOs(esi.PD_Out_List, out);
    Print_PDOs(esi.PD_Out_Slot_List, out);
    Header("mappable", "Direction|Index|SubIndex|Bit Size|Data Type|Name");
    Print_Mappable(esi.List_In_Elemnts_PDO, in);
    Print_Mappable(esi.List_Out_Elemnts_PDO, out);
    Header("coe", "Index|SubIndex|Bit Length|Bit Offset|Access|Type|Name");
    for (const TCOE_Object &o : esi.COE_Objects_List)
        Row({QStringLiteral("coe"), o.Index_, o.SubIndex, o.BitLength, o.BitOffset, o.Access, o.Type_, o.Name});
    Header("initcmd", "Index|SubIndex|Data");
    for (const TInitCmdDef &c : esi.Init_Command_List)
        Row({QStringLiteral("initcmd"), c.Index_, c.SubIndex, c.Data});
}

// The decoder takes what it can and goes on: a file the reader expects modules
// or devices from should say when they are not there.
void Warn_About_Gaps(const TESI_File &esi, const QString &folder)
{
    if (esi.Devices().empty()) Err(QStringLiteral("warning: the file describes no device"));
    // Modules come from the first info-reference file only.
    for (const QString &name : esi.EtherCATInfo->InfoRef_SL.mid(0, 1)) {
        const QString found = Find_File_Below(folder, name);
        QString why;
        pugi::xml_document doc;
        // A missing file and one that fails to load are told apart. The load also stops at
        // Esi_File_Max_Bytes.
        if (found.isEmpty())
            why = QStringLiteral("info-reference file '%1' not found below %2").arg(name, QDir::toNativeSeparators(folder));
        else if (!Load_Xml_File(found, doc, &why, pugi::parse_default, Esi_File_Max_Bytes))
            why = QStringLiteral("info-reference file: ") + why;
        if (!why.isEmpty()) Err(QStringLiteral("warning: ") + why + QStringLiteral("; modules it holds are missing"));
    }
}

// A file of many devices of one family may have them all on other sync
// managers: one line then, and --device N gives each device's details.
void Warn_About_Untaken_Pdos(const TESI_File &esi)
{
    QStringList warnings, devices;
    // Every device is checked in turn, and the numbers of those with warnings are collected.
    for (std::size_t d = 0; d < esi.Devices().size(); ++d) {
        const QStringList w = Untaken_Pdo_Warnings(esi, int(d));
        if (!w.isEmpty()) devices.append(QString::number(d));
        warnings += w;
    }
    // When more than one device has warnings, they are replaced by a single summary line naming
    // those devices. A single device keeps its own warnings.
    if (devices.size() > 1)
        warnings = {QStringLiteral("%1 of the %2 devices (%3) have PDOs on sync managers other than 3 (inputs) and 2 "
                                   "(outputs), which the preparation does not take; --device N names them")
                        .arg(devices.size())
                        .arg(esi.Devices().size())
                        .arg(devices.join(QStringLiteral(", ")))};
    for (const QString &w : warnings) Err(QStringLiteral("warning: ") + w);
}

int Run(const Command &self, const QStringList &args)
{
    Cli_Args read;
    QString fault;
    // FILE is the only plain argument; --device is optional.
    if (!Read_Args(args, {QStringLiteral("FILE")}, true, read, &fault)) return Usage_Error(self, fault);
    const QString &file = read.plain[0];
    const int device = read.device;

    TESI_File esi;
    QString error;
    // The folder of the ESI file, with a trailing '/', is where the decoder and Warn_About_Gaps
    // look for info-reference files.
    const QString folder = QFileInfo(file).absolutePath() + u'/';
    if (!esi.DecodeESI(file, folder, &error)) {
        Err(error);
        return 1;
    }
    Warn_About_Gaps(esi, folder);
    // Without --device, only the device list is printed, with a summary of untaken PDOs across all
    // devices.
    if (device < 0) {
        Warn_About_Untaken_Pdos(esi);
        Print_Devices(esi);
        return 0;
    }
    // A device number past the end is refused with exit code 1 before anything is prepared.
    if (std::size_t(device) >= esi.Devices().size()) {
        Err(QStringLiteral("%1: no device %2 (the file describes %3)").arg(file).arg(device).arg(esi.Devices().size()));
        return 1;
    }
    // The device is chosen through DeviceIndex before PrepareDevice runs. The warnings and rows
    // that follow come from that prepared device.
    esi.DeviceIndex = device;
    esi.PrepareDevice();
    for (const QString &w : Untaken_Pdo_Warnings(esi)) Err(QStringLiteral("warning: ") + w);
    Print_Prepared(esi);
    return 0;
}

const Command esi_command{QStringLiteral("esi"), QStringLiteral("FILE [--device N]"),
                          QStringLiteral("decode an ESI file: list its devices, or prepare device N (from 0) and "
                                         "print its slots, process data, mappable and CoE objects, init commands"),
    Run};

QX_CLI_COMMAND(esi_command);

} // namespace
} // namespace qx::cli

