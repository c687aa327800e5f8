/*
 * Caches decoded EtherCATInfo keyed by the ESI file's absolute path together with the origin
 * folder. An entry is reused only while the size and modification time of the ESI file and of its
 * first info-reference file are unchanged; otherwise it is dropped and the file decoded again.
 * Each caller receives its own copy of the info, so nothing done to a slave alters the cached
 * entry. decodes_ counts real decodes.
 */
#include "ethercat/EsiDecodeCache.h"

#include "ethercat/EsiFilePath.h"

#include <QDateTime>
#include <QFileInfo>

namespace qx {

TESI_Decode_Cache::Stamp TESI_Decode_Cache::File_Stamp(const QString &path)
{
    const QFileInfo info(path);
    // A missing path or a folder gives the default stamp.
    if (!info.isFile()) return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// The decoder takes modules from the first info-reference file only.
TESI_Decode_Cache::Stamp TESI_Decode_Cache::Info_Reference_Stamp(const TEtherCATInfo &info,
                                                                 const QString &originPath)
{
    // With no reference, or with the first reference not found, the stamp is the default one, so a
    // reference file appearing or vanishing invalidates the entry.
    if (info.InfoRef_SL.isEmpty()) return {};
    const QString path = Find_File_Below(originPath, info.InfoRef_SL.first());
    return path.isEmpty() ? Stamp{} : File_Stamp(path);
}

bool TESI_Decode_Cache::Decode(TESI_File &slave, const QString &esiFile, const QString &originPath, QString *error)
{
    const QString key = QFileInfo(esiFile).absoluteFilePath() + u'\n' + originPath;
    const Stamp esi = File_Stamp(esiFile);
    auto it = entries_.find(key);
    // A hit needs a matching ESI stamp with a non-negative size, and a reference stamp that
    // matches the one taken from disk now.
    if (it != entries_.end() && it->esi == esi && esi.size >= 0 &&
        it->infoRef == Info_Reference_Stamp(*it->info, originPath)) {
        slave.ESIFileName = it->fileName;
        slave.EtherCATInfo = std::make_unique<TEtherCATInfo>(*it->info);
        return true;
    }
    // The stale entry goes before decoding, so a failed decode leaves no entry for this key.
    if (it != entries_.end()) entries_.erase(it);

    TESI_File decoded;
    ++decodes_;
    // On failure, slave is left untouched and nothing is cached.
    if (!decoded.DecodeESI(esiFile, originPath, error)) return false;
    Entry entry;
    entry.esi = esi;
    entry.infoRef = Info_Reference_Stamp(*decoded.EtherCATInfo, originPath);
    entry.fileName = decoded.ESIFileName;
    slave.ESIFileName = decoded.ESIFileName;
    slave.EtherCATInfo = std::make_unique<TEtherCATInfo>(*decoded.EtherCATInfo);
    // The slave got a copy above; the cache keeps the decoded original.
    entry.info = std::move(decoded.EtherCATInfo);
    entries_.insert(key, std::move(entry));
    return true;
}

} // namespace qx
