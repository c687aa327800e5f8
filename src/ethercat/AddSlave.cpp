#include "ethercat/AddSlave.h"

#include "common/AtomicFile.h"
#include "common/PathFaults.h"
#include "common/XmlFile.h"
#include "ethercat/EsiFilePath.h"
#include "ethercat/EtherCATMasterFile.h"
#include "lang/ProgramTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pugixml.hpp>

namespace qx {
namespace {

bool Read_Whole(const QString &path, QByteArray &data, QString *error)
{
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) data = in.readAll();
    if (in.isOpen() && in.error() == QFile::NoError) return true;
    if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + in.errorString();
    return false;
}

// Writes data to target whole; the target's folder is created when missing.
bool Write_Into_Folder(const QString &target, const QByteArray &data, QString *error)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder)) {
        if (error) *error = QDir::toNativeSeparators(folder) + QStringLiteral(": cannot create the folder");
        return false;
    }
    return Write_File_Atomic(target, data, error);
}

bool Same_Folder(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    if (ca.isEmpty() || cb.isEmpty()) return false;
#ifdef _WIN32
    return ca.compare(cb, Qt::CaseInsensitive) == 0;
#else
    return ca == cb;
#endif
}

QString Unsafe_Reference_Fault(const QString &name)
{
    return QStringLiteral("info reference '%1' is not a relative path below the ESI file's folder").arg(name);
}

using Pending_Copy = ESI_For_Add::Pending_Copy;

// A module file that is not XML would give the slave no modules without a
// word, so it is refused as the ESI file itself would be.
bool Read_Reference(const QString &name, const QString &esiFolder, const QString &esiFilesFolder,
                    Pending_Copy &copy, QString *fault)
{
    if (!Is_Safe_Relative_Path(name)) {
        *fault = Unsafe_Reference_Fault(name);
        return false;
    }
    const QString source = Find_File_Below(esiFolder, name);
    if (source.isEmpty()) {
        *fault = QStringLiteral("info-reference file '%1' not found in %2")
                     .arg(name, QDir::toNativeSeparators(esiFolder));
        return false;
    }
    const QString target = QDir(esiFilesFolder).filePath(Normalised_Relative_Path(name));
    pugi::xml_document check;
    if (!Read_Whole(source, copy.content, fault) || !Load_Xml_Bytes(source, copy.content, check, fault)) return false;
    if (!Same_Folder(source, target)) copy.target = target;
    return true;
}

bool Write_Copy(const Pending_Copy &copy, QString *fault)
{
    return copy.target.isEmpty() || Write_Into_Folder(copy.target, copy.content, fault);
}

bool Read_Info_References(const QString &esiFile, QStringList *names, QString *error)
{
    pugi::xml_document doc;
    if (!Load_Xml_File(esiFile, doc, error)) return false;
    const pugi::xml_node root = doc.child("EtherCATInfo");
    for (pugi::xml_node ref = root.child("InfoReference"); ref; ref = ref.next_sibling("InfoReference"))
        names->append(Xml_Element_Text(ref));
    return true;
}

bool Report_Faults(const QString &esiFile, const QStringList &faults, QString *error)
{
    if (faults.isEmpty()) return true;
    if (error) *error = QDir::toNativeSeparators(esiFile) + QStringLiteral(": ") + faults.join(QStringLiteral("; "));
    return false;
}

// The references read and checked, or the faults of every one that is not.
bool Read_References(const QString &esiFile, const QStringList &names, const QString &esiFilesFolder,
                     std::vector<Pending_Copy> &copies, QString *error)
{
    const QString esiFolder = QFileInfo(esiFile).absolutePath() + u'/';
    QStringList faults;
    for (const QString &name : names) {
        QString fault;
        Pending_Copy copy;
        if (Read_Reference(name, esiFolder, esiFilesFolder, copy, &fault))
            copies.push_back(std::move(copy));
        else
            faults.append(fault);
    }
    return Report_Faults(esiFile, faults, error);
}

// A file already in ESI_Files is used as it is, but only when the next load
// will take it too: its references must stay inside that folder.
bool References_Stay_Inside(const QString &esiFile, QString *error)
{
    QStringList names, faults;
    if (!Read_Info_References(esiFile, &names, error)) return false;
    for (const QString &name : names)
        if (!Is_Safe_Relative_Path(name)) faults.append(Unsafe_Reference_Fault(name));
    return Report_Faults(esiFile, faults, error);
}

// A file that cannot become a slave must not replace a copy that slaves of
// the configuration already use: the content is decoded before anything is
// copied, and the same content is then copied, so a file changing meanwhile
// cannot slip through.
bool Usable_As_Slave(const QString &esiFile, const QByteArray &content, const QString &originPath, TESI_File &decoded,
                     QString *error)
{
    if (!decoded.Decode_ESI_Content(esiFile, content, originPath, error)) return false;
    if (!decoded.Devices().empty()) return true;
    if (error) *error = QDir::toNativeSeparators(esiFile) + QStringLiteral(": the file describes no device");
    return false;
}

// The next load finds a copy by its name as stored, and a name with a drive or
// folder mark, or with blanks at either end, would not be found again.
QString Unstorable_Name_Fault(const QString &esiFile)
{
    const QString name = QFileInfo(esiFile).fileName();
    const QString file = QDir::toNativeSeparators(esiFile);
    if (!Is_Plain_File_Name(name))
        return file + QStringLiteral(": a configuration cannot refer to a file name with ':' or '\\'; rename the file");
    if (name != name.trimmed())
        return file + QStringLiteral(": a configuration cannot refer to a file name that begins or ends with a "
                                     "blank; rename the file");
    return QString();
}

bool Add_Failed(const QString &why, QString *error)
{
    if (error) *error = Txt(5420) + QStringLiteral("\n") + why;
    return false;
}

} // namespace

bool CopyInfoReferenceFile(const QString &esiFile, const QString &esiFilesFolder, QString *error)
{
    QStringList names;
    if (!Read_Info_References(esiFile, &names, error)) return false;
    std::vector<Pending_Copy> copies;
    QString fault;
    // The good references are copied even when others are not.
    const bool all = Read_References(esiFile, names, esiFilesFolder, copies, error);
    for (const Pending_Copy &copy : copies)
        if (!Write_Copy(copy, &fault)) return Report_Faults(esiFile, {fault}, error);
    return all;
}

bool ESI_For_Add::Open(const QString &projectFolder, const QString &esiFile, QString *error)
{
    const QFileInfo info(esiFile);
    const QString esiFiles = ESI_Files_Path(projectFolder);
    m_projectFolder = projectFolder;
    m_esiFile = esiFile;
    m_decoded = std::make_unique<TESI_File>();
    QString fault;
    if (const QString why = Not_A_File_Reason(esiFile); !why.isEmpty())
        return Add_Failed(QDir::toNativeSeparators(esiFile) + QStringLiteral(": ") + why, error);
    if (const QString name = Unstorable_Name_Fault(esiFile); !name.isEmpty()) return Add_Failed(name, error);
    m_inProject = Same_Folder(info.absolutePath(), esiFiles);
    if (m_inProject && !References_Stay_Inside(esiFile, &fault)) return Add_Failed(fault, error);
    const QString origin = m_inProject ? esiFiles : info.absolutePath() + u'/';
    if (!Read_Whole(esiFile, m_content, &fault) || !Usable_As_Slave(esiFile, m_content, origin, *m_decoded, &fault))
        return Add_Failed(fault, error);
    if (!m_inProject && !Read_References(esiFile, m_decoded->EtherCATInfo->InfoRef_SL, esiFiles, m_references, &fault))
        return Add_Failed(fault, error);
    return true;
}

QString ESI_For_Add::Commit(QString *error)
{
    if (m_inProject) return QFileInfo(m_esiFile).absoluteFilePath();
    const QString esiFiles = ESI_Files_Path(m_projectFolder);
    const QString copy = esiFiles + QFileInfo(m_esiFile).fileName();
    QString fault;
    QByteArray before;
    m_replacedOther = QFileInfo(copy).isFile() && Read_Whole(copy, before, nullptr) && before != m_content;
    bool written = Write_Into_Folder(copy, m_content, &fault);
    for (const Pending_Copy &reference : m_references) written = written && Write_Copy(reference, &fault);
    if (written) return copy;
    Add_Failed(fault, error);
    return QString();
}

QString Copy_ESI_Into_Project(const QString &projectFolder, const QString &esiFile, QString *error)
{
    ESI_For_Add add;
    return add.Open(projectFolder, esiFile, error) ? add.Commit(error) : QString();
}

std::unique_ptr<TESI_File> Decode_For_Add(const QString &projectFolder, const QString &esiCopy, QString *error,
                                          int device)
{
    auto slave = std::make_unique<TESI_File>();
    // The copy's own folder: what the next load of the configuration reads.
    if (!slave->DecodeESI(esiCopy, ESI_Files_Path(projectFolder), error)) return nullptr;
    // The copy was checked when it was chosen; it can only differ if it was changed since.
    if (std::size_t(device) >= slave->Devices().size()) {
        if (error)
            *error = QDir::toNativeSeparators(esiCopy) +
                     QStringLiteral(": the file has changed and no longer describes device %1").arg(device);
        return nullptr;
    }
    return slave;
}

void Prepare_Added_Slave(TESI_File &slave, int deviceIndex)
{
    slave.DeviceIndex = deviceIndex;
    slave.PrepareDevice();
}

Add_Result Add_EtherCAT_Slave(const QString &projectFolder, const QString &esiFile, const Device_Chooser &choose,
                              TDevList &list, QString *error)
{
    ESI_For_Add add;
    if (!add.Open(projectFolder, esiFile, error)) return Add_Result::Copy_Failed;
    const std::size_t devices = add.Decoded().Devices().size();
    int device = 0;
    if (devices > 1) device = choose ? choose(add.Decoded()) : -1;
    if (device < 0 || std::size_t(device) >= devices) return Add_Result::Not_Chosen;
    const QString copy = add.Commit(error);
    if (copy.isEmpty()) return Add_Result::Copy_Failed;
    std::unique_ptr<TESI_File> slave = Decode_For_Add(projectFolder, copy, error, device);
    if (!slave) return Add_Result::Decode_Failed;
    Prepare_Added_Slave(*slave, device);
    list.push_back(std::move(slave));
    return Add_Result::Added;
}

} // namespace qx
