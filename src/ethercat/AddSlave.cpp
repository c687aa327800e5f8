#include "ethercat/AddSlave.h"

#include "common/AtomicFile.h"
#include "common/PathFaults.h"
#include "common/XmlLoad.h"
#include "ethercat/EsiFilePath.h"
#include "ethercat/EtherCATMasterFile.h"
#include "lang/ProgramTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pugixml.hpp>

#include <algorithm>
#include <new>

namespace qx {
namespace {

// ESI files are read whole: one larger than any real ESI file is refused unread.
bool Read_Whole(const QString &path, QByteArray &data, QString *error)
{
    QFile in(path);
    if (in.open(QIODevice::ReadOnly)) {
        QString tooLarge = Xml_Size_Fault(path, in.size(), Esi_File_Max_Bytes);
        try {
            if (tooLarge.isEmpty()) data = in.readAll();
        } catch (const std::bad_alloc &) {
            tooLarge = Xml_Out_Of_Memory_Fault(path);
        }
        if (!tooLarge.isEmpty()) {
            if (error) *error = tooLarge;
            return false;
        }
    }
    if (in.isOpen() && in.error() == QFile::NoError) return true;
    if (error) *error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + in.errorString();
    return false;
}

// The same file, or folder, on disk (through links too).
bool Same_Place(const QString &a, const QString &b)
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
    // A file or folder already there under other letter case is the one the next load finds.
    const QString target = Place_Below(esiFilesFolder, name);
    pugi::xml_document check;
    if (!Read_Whole(source, copy.content, fault) ||
        !Load_Xml_Bytes(source, copy.content, check, fault, pugi::parse_default, Esi_File_Max_Bytes))
        return false;
    copy.modules = bool(check.child("EtherCATModule"));
    copy.name = QDir(esiFilesFolder).relativeFilePath(target);
    if (!Same_Place(source, target)) copy.target = target;
    return true;
}

// As the load finds a slave's files: without regard to letter case.
bool Same_File_Name(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// The target, or a folder between it and root, that is a link: written
// through, it would change files outside the project.
QString Linked_Part(const QString &target, const QString &root)
{
    const QString top = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    for (QString part = QDir::cleanPath(QFileInfo(target).absoluteFilePath()); part.size() > top.size() && part.startsWith(top);
         part = QFileInfo(part).path())
        if (QFileInfo(part).isSymLink()) return part;
    return QString();
}

// Whether writing the copy would change a file that lies there now.
bool Replaces_Other_Content(const Pending_Copy &copy)
{
    QByteArray now;
    return QFileInfo(copy.target).isFile() && Read_Whole(copy.target, now, nullptr) && now != copy.content;
}

// Every file written in full beside its place before any replaces its old
// version: a failed write leaves them all as they were.
bool Write_All_Or_None(const std::vector<const Pending_Copy *> &files, const QString &root, QString *fault)
{
    std::vector<std::unique_ptr<Staged_File>> staged;
    for (const Pending_Copy *f : files) {
        if (const QString link = Linked_Part(f->target, root); !link.isEmpty()) {
            *fault = QDir::toNativeSeparators(link) +
                     QStringLiteral(": is a link to %1; the project keeps its own files here, so remove the link "
                                    "or rename the file")
                         .arg(QDir::toNativeSeparators(QFileInfo(link).symLinkTarget()));
            return false;
        }
        const QString folder = QFileInfo(f->target).absolutePath();
        if (!QDir().mkpath(folder)) {
            *fault = QDir::toNativeSeparators(folder) + QStringLiteral(": cannot create the folder");
            return false;
        }
        staged.push_back(std::make_unique<Staged_File>(f->target));
        if (!staged.back()->Write(f->content, fault)) return false;
    }
    for (const auto &f : staged)
        if (!f->Commit(fault)) return false;
    return true;
}

bool Report_Faults(const QString &esiFile, const QStringList &faults, QString *error)
{
    if (faults.isEmpty()) return true;
    if (error) *error = QDir::toNativeSeparators(esiFile) + QStringLiteral(": ") + faults.join(QStringLiteral("; "));
    return false;
}

// A reference to the ESI file itself, or one named twice (in any letter
// case: one file where the vendor files were written), is written once.
bool Has_Target(const std::vector<Pending_Copy> &copies, const QString &target)
{
    return std::any_of(copies.begin(), copies.end(), [&](const Pending_Copy &c) {
        return Same_File_Name(QDir::cleanPath(c.target), QDir::cleanPath(target));
    });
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
        if (!Read_Reference(name, esiFolder, esiFilesFolder, copy, &fault)) {
            faults.append(fault);
        } else if (!copy.target.isEmpty() && !Has_Target(copies, copy.target)) {
            copy.replaces = Replaces_Other_Content(copy);
            copies.push_back(std::move(copy));
        }
    }
    return Report_Faults(esiFile, faults, error);
}

// A file already in ESI_Files is used as it is, but only when the next load
// will take it too: its references must stay inside that folder.
bool Safe_References(const QString &esiFile, const QStringList &names, QString *error)
{
    QStringList faults;
    for (const QString &name : names)
        if (!Is_Safe_Relative_Path(name)) faults.append(Unsafe_Reference_Fault(name));
    return Report_Faults(esiFile, faults, error);
}

// A slave takes its modules from the first info-reference file, found without
// regard to letter case.
bool Uses_As_Modules(const TESI_File &slave, const QString &name)
{
    const QStringList &references = slave.EtherCATInfo ? slave.EtherCATInfo->InfoRef_SL : QStringList();
    return !references.isEmpty() && Same_File_Name(Normalised_Relative_Path(references.first()), name);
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

bool ESI_For_Add::Open(const QString &projectFolder, const QString &esiFile, QString *error)
{
    const QFileInfo info(esiFile);
    // Absolute, so that names below ESI_Files compare whatever the caller gave.
    m_projectFolder = QDir(projectFolder).absolutePath();
    const QString esiFiles = ESI_Files_Path(m_projectFolder);
    m_esiFile = esiFile;
    m_decoded = std::make_unique<TESI_File>();
    m_copies.clear();
    QString fault;
    if (const QString why = Not_A_File_Reason(esiFile); !why.isEmpty())
        return Add_Failed(QDir::toNativeSeparators(esiFile) + QStringLiteral(": ") + why, error);
    if (const QString name = Unstorable_Name_Fault(esiFile); !name.isEmpty()) return Add_Failed(name, error);
    m_inProject = Same_Place(info.absolutePath(), esiFiles);
    // A file in ESI_Files is decoded as the next load will decode it.
    const QString origin = m_inProject ? esiFiles : info.absolutePath() + u'/';
    Pending_Copy copy;
    copy.target = Place_Below(esiFiles, info.fileName());
    copy.name = QDir(esiFiles).relativeFilePath(copy.target);
    copy.esi = true;
    m_copyPath = m_inProject ? info.absoluteFilePath() : copy.target;
    if (!Read_Whole(esiFile, copy.content, &fault) ||
        !Usable_As_Slave(esiFile, copy.content, origin, *m_decoded, &fault))
        return Add_Failed(fault, error);
    const QStringList &references = m_decoded->EtherCATInfo->InfoRef_SL;
    if (m_inProject) return Safe_References(esiFile, references, &fault) || Add_Failed(fault, error);
    copy.replaces = Replaces_Other_Content(copy);
    if (!Same_Place(esiFile, copy.target)) m_copies.push_back(std::move(copy)); // else a link to this very file
    return Read_References(esiFile, references, esiFiles, m_copies, &fault) || Add_Failed(fault, error);
}

bool ESI_For_Add::Check_Slaves(const TDevList &slaves, QStringList *warnings, QString *error) const
{
    for (const Pending_Copy &copy : m_copies) {
        if (!copy.replaces) continue;
        const bool esiCopy = copy.esi;
        QStringList users, lost;
        for (std::size_t i = 0; i < slaves.size(); ++i) {
            const TESI_File &slave = *slaves[i];
            const QString number = QString::number(i + 1);
            // A slave's device is looked up by position in its ESI copy, and
            // its modules come from its first info-reference file.
            if (Same_File_Name(slave.ESIFileName, copy.name))
                (esiCopy && std::size_t(slave.DeviceIndex) < m_decoded->Devices().size() ? users : lost).append(number);
            else if (Uses_As_Modules(slave, copy.name))
                (!esiCopy && copy.modules ? users : lost).append(number);
        }
        if (!lost.isEmpty())
            return Add_Failed(QStringLiteral("%1: slave(s) %2 use this file, and the file that would replace it does "
                                             "not give them their device or modules; they would be dropped or lose "
                                             "their modules. Rename the new file, or remove those slaves first")
                                  .arg(QDir::toNativeSeparators(copy.target), lost.join(QStringLiteral(", "))),
                              error);
        if (!users.isEmpty() && warnings)
            warnings->append(QStringLiteral("%1 was replaced by a different file; slave(s) %2 take their device "
                                            "and modules from the new one")
                                 .arg(QDir::toNativeSeparators(copy.target), users.join(QStringLiteral(", "))));
    }
    return true;
}

bool ESI_For_Add::Commit(QString *error, const std::vector<Pending_Copy> &extra)
{
    std::vector<const Pending_Copy *> files;
    for (const Pending_Copy &c : m_copies) files.push_back(&c);
    for (const Pending_Copy &c : extra) files.push_back(&c);
    QString fault;
    if (Write_All_Or_None(files, m_projectFolder, &fault)) return true;
    if (error) *error = fault;
    return false;
}

QString ESI_For_Add::Copy_Path() const
{
    return m_copyPath;
}

std::unique_ptr<TESI_File> ESI_For_Add::Take_Slave(int device)
{
    std::unique_ptr<TESI_File> slave = std::move(m_decoded);
    slave->ESIFileName = QFileInfo(m_copyPath).fileName(); // the copy may keep the letter case it had
    slave->DeviceIndex = device;
    slave->PrepareDevice();
    return slave;
}

Add_Result Add_EtherCAT_Slave(const QString &projectFolder, const QString &esiFile, const Device_Chooser &choose,
                              TDevList &list, QString *error, QStringList *warnings)
{
    ESI_For_Add add;
    if (!add.Open(projectFolder, esiFile, error)) return Add_Result::Copy_Failed;
    const std::size_t devices = add.Decoded().Devices().size();
    int device = 0;
    if (devices > 1) device = choose ? choose(add.Decoded()) : -1;
    if (device < 0 || std::size_t(device) >= devices) return Add_Result::Not_Chosen;
    if (!add.Check_Slaves(list, warnings, error)) return Add_Result::Copy_Failed;
    QString fault;
    if (!add.Commit(&fault)) return Add_Failed(fault, error), Add_Result::Copy_Failed;
    list.push_back(add.Take_Slave(device));
    return Add_Result::Added;
}

} // namespace qx
