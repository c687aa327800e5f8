#include "ethercat/master/AddSlave.h"

#include "common/AtomicFile.h"
#include "common/PathFaults.h"
#include "ethercat/esi/EsiFilePath.h"
#include "ethercat/master/CheckConfiguration.h"
#include "ethercat/master/EtherCATMasterFile.h"
#include "ethercat/slave/PdoMappingEditing.h"
#include "common/XmlLoad.h"
#include "ethercat/slave/UntakenPdos.h"
#include "lang/ProgramTexts.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <pugixml.hpp>

#include <algorithm>
#include <memory>
#include <vector>
#include <new>

namespace qx {
namespace {

// An ESI file on its way into a project. Open reads and decodes it once, so
// the device can be chosen, and the slaves already there checked, before
// anything is written. Commit then writes exactly the content that was checked.
class ESI_For_Add {
public:
    // A file read, checked and ready to be written.
    struct Pending_Copy {
        QString target;
        QByteArray content;
        bool replaces = false; // a file with other content lies there now
        QString name;          // below ESI_Files, with "/" (empty for other files)
        bool modules = false;  // a module file (EtherCATModule)
        bool esi = false;      // the ESI file's own copy
    };

    // False (with *error beginning with text 5420) when the file's name has a
    // drive or folder mark or blanks at its ends, which the configuration
    // cannot store, when it or one of its info-reference files cannot be read
    // or is not XML, when it describes no device, or, lying in ESI_Files
    // already, names an info reference outside that folder.
    bool Open(const QString &projectFolder, const QString &esiFile, QString *error);
    // The decoded file, to choose the device from (after a successful Open).
    const TESI_File &Decoded() const { return *m_decoded; }
    // What the copies would do to the slaves already configured: a copy of
    // the same name with other content replaces theirs. False (*error with
    // text 5420) when a slave would lose its device that way (the next load
    // would drop it); else warnings names the slaves whose files change and
    // users holds their positions (from 0, ascending).
    bool Check_Slaves(const TDevList &slaves, QStringList &warnings, std::vector<std::size_t> &users,
                      QString *error) const;
    // Writes the copies, and the extra files given, in full beside their
    // places, then puts them all in place; when one cannot be written none
    // replaces anything. False with *error naming the file on failure.
    bool Commit(QString *error, const std::vector<Pending_Copy> &extra);
    // Where the slave's ESI file lies in the project once committed.
    QString Copy_Path() const { return m_copyPath; }
    // The decoded file as the new slave, device `device` prepared. The bytes
    // are those of its copy, so it is the slave a decode of the copy gives.
    std::unique_ptr<TESI_File> Take_Slave(int device);

private:
    QString m_projectFolder, m_esiFile, m_copyPath;
    bool m_inProject = false;
    std::unique_ptr<TESI_File> m_decoded;
    std::vector<Pending_Copy> m_copies; // the ESI copy first, then its info references
};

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

bool ESI_For_Add::Check_Slaves(const TDevList &slaves, QStringList &warnings, std::vector<std::size_t> &users,
                              QString *error) const
{
    std::vector<bool> uses(slaves.size(), false);
    for (const Pending_Copy &copy : m_copies) {
        if (!copy.replaces) continue;
        const bool esiCopy = copy.esi;
        QStringList kept, lost;
        for (std::size_t i = 0; i < slaves.size(); ++i) {
            const TESI_File &slave = *slaves[i];
            bool keeps = false;
            // A slave's device is looked up by position in its ESI copy, and
            // its modules come from its first info-reference file.
            if (Same_File_Name(slave.ESIFileName, copy.name))
                keeps = esiCopy && std::size_t(slave.DeviceIndex) < m_decoded->Devices().size();
            else if (Uses_As_Modules(slave, copy.name))
                keeps = !esiCopy && copy.modules;
            else
                continue;
            (keeps ? kept : lost).append(QString::number(i + 1));
            if (keeps) uses[i] = true;
        }
        if (!lost.isEmpty())
            return Add_Failed(QStringLiteral("%1: slave(s) %2 use this file, and the file that would replace it does "
                                             "not give them their device or modules; they would be dropped or lose "
                                             "their modules. Rename the new file, or remove those slaves first")
                                  .arg(QDir::toNativeSeparators(copy.target), lost.join(QStringLiteral(", "))),
                              error);
        if (!kept.isEmpty())
            warnings.append(QStringLiteral("%1 was replaced by a different file; slave(s) %2 take their device "
                                           "and modules from the new one")
                                .arg(QDir::toNativeSeparators(copy.target), kept.join(QStringLiteral(", "))));
    }
    for (std::size_t i = 0; i < uses.size(); ++i)
        if (uses[i]) users.push_back(i);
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

std::unique_ptr<TESI_File> ESI_For_Add::Take_Slave(int device)
{
    std::unique_ptr<TESI_File> slave = std::move(m_decoded);
    slave->ESIFileName = QFileInfo(m_copyPath).fileName(); // the copy may keep the letter case it had
    slave->DeviceIndex = device;
    slave->PrepareDevice();
    return slave;
}

// The setup's parts in the order the engineer would take the dialogs.
bool Apply_Setup(TESI_File &slave, const Slave_Setup &setup, QString *error)
{
    if (!setup.modules.empty() && !Place_Modules(slave, setup.modules, error)) return false;
    if (!setup.pdos.empty() && !Assign_Pdos(slave, setup.pdos, error)) return false;
    if (setup.node_address) {
        if (!Valid_Node_Address(*setup.node_address)) {
            if (error)
                *error = QStringLiteral("node address \"%1\": not a number from 0 to 65535").arg(*setup.node_address);
            return false;
        }
        slave.NodeAddress = setup.node_address->trimmed();
    }
    if (setup.mnemonic) slave.Mnemonic = *setup.mnemonic;
    return true;
}

// The Add itself; with configuration given, that file is written with the
// copies, holding the list with the new slave.
Slave_Add_Result Add(const QString &projectFolder, const QString &esiFile, const Device_Choice &choice,
                     TDevList &slaves, const QString &configuration, const Slave_Setup &setup)
{
    Slave_Add_Result r;
    ESI_For_Add add;
    if (!add.Open(projectFolder, esiFile, &r.error)) return r;
    const std::size_t devices = add.Decoded().Devices().size();
    if (choice.device >= 0 && std::size_t(choice.device) >= devices) {
        r.status = Add_Status::Not_Chosen;
        r.error = QStringLiteral("%1: no device %2 (the file describes %3)")
                      .arg(QDir::toNativeSeparators(esiFile))
                      .arg(choice.device)
                      .arg(devices);
        return r;
    }
    int device = choice.device;
    if (device < 0) device = devices == 1 ? 0 : choice.ask ? choice.ask(add.Decoded()) : -1;
    if (device < 0 || std::size_t(device) >= devices) {
        r.status = Add_Status::Not_Chosen;
        return r;
    }
    QStringList warnings;
    std::vector<std::size_t> users;
    if (!add.Check_Slaves(slaves, warnings, users, &r.error)) return r;

    std::unique_ptr<TESI_File> slave = add.Take_Slave(device);
    if (!Apply_Setup(*slave, setup, &r.error)) {
        r.error = QDir::toNativeSeparators(esiFile) + QStringLiteral(": ") + r.error;
        return r;
    }
    slaves.push_back(std::move(slave));
    std::vector<Pending_Copy> extra;
    if (!configuration.isEmpty()) {
        extra.emplace_back().target = configuration;
        extra.back().content = Configuration_Xml(slaves);
    }
    if (!add.Commit(&r.error, extra)) {
        slaves.pop_back();
        return r;
    }
    r.status = Add_Status::Added;
    r.warnings = warnings;
    r.number = int(slaves.size());
    r.device = device;
    r.device_name = slaves.back()->Device()->Name;
    r.copy_name = QFileInfo(add.Copy_Path()).fileName();
    // Replacing a vendor file with a newer version is what updates it; the
    // slaves using it still hold what the old file said.
    QStringList failed;
    if (!users.empty() && !Rebuild_Slaves(projectFolder, slaves, users, &failed)) {
        r.status = Add_Status::Incomplete;
        r.error = failed.join(u'\n');
    }
    return r;
}

// A device whose PDOs sit where the preparation does not look would get no
// process data without a word.
void Warn_About_Untaken_Pdos(Slave_Add_Result &r, const TDevList &slaves)
{
    if ((r.status == Add_Status::Added || r.status == Add_Status::Incomplete) && r.number >= 1 &&
        std::size_t(r.number) <= slaves.size())
        r.warnings += Untaken_Pdo_Warnings(*slaves[std::size_t(r.number) - 1]);
}

} // namespace

QString Slave_Add_Result::Description() const
{
    return QStringLiteral("slave %1 added: device %2 \"%3\" of %4").arg(number).arg(device).arg(device_name, copy_name);
}

Slave_Add_Result Add_Slave(const QString &projectFolder, const QString &esiFile, const Device_Choice &choice,
                           TDevList &slaves)
{
    Slave_Add_Result r = Add(projectFolder, esiFile, choice, slaves, QString(), Slave_Setup{});
    Warn_About_Untaken_Pdos(r, slaves);
    return r;
}

Slave_Add_Result Add_Slave_To_Project(const QString &projectFolder, const QString &esiFile,
                                      const Device_Choice &choice, const Slave_Setup &setup)
{
    Slave_Add_Result r;
    TDevList slaves;
    if (!Load_Slaves_For_Change(projectFolder, slaves, &r.error, QStringLiteral("not changed, nothing added")))
        return r;
    const QString configuration = EtherCAT_Master_Path(projectFolder);
    r = Add(projectFolder, esiFile, choice, slaves, configuration, setup);
    // The file written with the copies holds the slaves built anew as they were.
    if (r.status == Add_Status::Added && !r.warnings.isEmpty() && !Save_Configuration(slaves, configuration, &r.error))
        r.status = Add_Status::Incomplete;
    Warn_About_Untaken_Pdos(r, slaves);
    return r;
}

} // namespace qx
