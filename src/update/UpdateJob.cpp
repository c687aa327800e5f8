/*
 * Builds the updater's XML job document and writes it next to the program. The document carries
 * fixed connection values, then one Operation per file to flash, chosen by the job's option.
 * Write_Update_Job is the single entry that serialises and stores it, and Update_Job_Path and
 * Updater_Path give the program-folder paths that DeviceUpdate uses.
 */
#include "update/UpdateJob.h"

#include "common/AtomicFile.h"
#include "common/ProductInfo.h"
#include "common/ProjectLayout.h"
#include "common/XmlWriter.h"
#include "update/EthernetUpdateNames.h"

#include <QDir>

namespace qx::update {
namespace {

namespace x = update_xml;

// What differs between the three operations; the rest is the same for all.
struct Operation_Values {
    QString file_name;
    // The three pointer fields point at string literals from Put_Operations, which stay valid for
    // the whole program.
    const char *start_address;
    const char *bank_type;
    const char *write_css;
    bool go_to_app_after;
};

QString Native(const QString &folder, const QString &file)
{
    // File names inside the document use native separators.
    return QDir::toNativeSeparators(QDir(folder).filePath(file));
}

void Put_Operation(TXml_Writer &w, const Operation_Values &v, bool readBack)
{
    // Turns a Latin-1 literal into QString for the writer.
    const auto L = [](const char *text) { return QString::fromLatin1(text); };
    w.Open(x::Operation);
    // Written as an empty element, unlike the valued ones after it.
    w.Empty(x::Ope_Protection_Enabled);
    w.Put(x::Ope_GoToBoot_Before, L("0"));
    w.Put(x::Ope_GoToApp_Before, L("0"));
    w.Empty(x::Ope_IP_Address);
    w.Put(x::Ope_Port, L("2008"));
    w.Put(x::Ope_Port_Sec, L("2007"));
    w.Put(x::Ope_Erase_Memory, L("0"));
    w.Put(x::Ope_FileName, v.file_name);
    w.Put(x::Ope_Start_Address, L(v.start_address));
    w.Put(x::Ope_Memory_Type, L("0"));
    w.Put(x::Ope_Bank_Type, L(v.bank_type));
    // The read-back flag is the job's own and is the same for every operation.
    w.Put_Flag(x::Ope_Read_Back, readBack);
    w.Put(x::Ope_Write_CSS, L(v.write_css));
    w.Put(x::Ope_Address_CSS, L("0x07A00"));
    w.Put(x::Ope_Command_CSS, L("0x02"));
    w.Put(x::Ope_Write_Internal_Data, L("0"));
    w.Put(x::Ope_WID_Address, L("0x07810"));
    w.Put(x::Ope_WID_Command, L("0x02"));
    w.Put(x::Ope_WID_Data, L("0x00, 0x00, 0x00, 0x01"));
    w.Put_Flag(x::Ope_GoToApp_After, v.go_to_app_after);
    w.Close(x::Operation);
}

void Put_Operations(TXml_Writer &w, const TUpdate_Job &job)
{
    // Firmware_And_Configuration yields all three operations, Firmware_Only the firmware alone and
    // Configuration_Only the two banks. Any other value leaves Operations empty.
    const bool firmware = job.option_index == Firmware_And_Configuration || job.option_index == Firmware_Only;
    const bool banks = job.option_index == Firmware_And_Configuration || job.option_index == Configuration_Only;
    // The bank files are taken from the bin folder the project layout gives for the project
    // folder.
    const QString bin = Project_Files_For(job.project_folder).Bin_Folder;
    w.Open(x::Operations);
    if (firmware) {
        // Firmware alone must start the application itself; otherwise bank 2,
        // written last, does.
        const QString sim = QDir(job.program_folder).filePath(QStringLiteral("MASTER/Sim4K90.sim"));
        // The last argument is true only for Firmware_Only, so exactly one operation in the file
        // starts the application.
        Put_Operation(w, {QDir::toNativeSeparators(sim), "0x8000", "1", "1", job.option_index == Firmware_Only},
                      job.read_back);
    }
    if (banks) {
        // Bank 1 comes before bank 2, and only bank 2 starts the application, so the order must
        // stay.
        Put_Operation(w, {Native(bin, QString::fromLatin1(layout::Bank1_File)), "0x07000", "2", "0", false},
                      job.read_back);
        Put_Operation(w, {Native(bin, QString::fromLatin1(layout::Bank2_File)), "0x80000", "2", "0", true},
                      job.read_back);
    }
    w.Close(x::Operations);
}

} // namespace

QString Update_Job_Path(const QString &programFolder)
{
    // This joins with QDir and does not convert to native separators, unlike the file names inside
    // the document.
    return QDir(programFolder).filePath(QString::fromLatin1(Update_Job_File));
}

QString Updater_Path(const QString &programFolder)
{
    return QDir(programFolder).filePath(QString::fromLatin1(Updater_File));
}

QByteArray Update_Job_Document(const TUpdate_Job &job)
{
    TXml_Writer w;
    w.Declaration();
    w.Open(x::Ethernet_Update);
    // The header values are fixed. Only the device address comes from the job.
    w.Put(x::Version, QStringLiteral("1000"));
    w.Put(x::Title, QStringLiteral("%1 - %2 Ethernet Update")
                        .arg(QLatin1String(Job_Title_Site), QLatin1String(Product_Code)));
    w.Put(x::IP_Address_Dev, job.ip_address);
    w.Put(x::Application_Port, QStringLiteral("10000"));
    w.Put(x::Boot_Port, QStringLiteral("2008"));
    w.Put(x::Boot_Port_Sec, QStringLiteral("2007"));
    w.Put(x::Address_Protection, QStringLiteral("0x07800"));
    w.Open(x::Protections);
    w.Put(x::Protection, QStringLiteral("0x47A"));
    w.Close(x::Protections);
    Put_Operations(w, job);
    w.Close(x::Ethernet_Update);
    return w.Take();
}

bool Write_Update_Job(const TUpdate_Job &job, QString *error)
{
    // The job file is replaced as a whole, and on failure error is filled for the caller's
    // message.
    return Write_File_Atomic(Update_Job_Path(job.program_folder), Update_Job_Document(job), error);
}

} // namespace qx::update
