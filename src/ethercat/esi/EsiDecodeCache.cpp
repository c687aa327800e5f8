#include "ethercat/esi/EsiDecodeCache.h"

#include "ethercat/esi/EsiDecode.h"
#include "ethercat/esi/EsiFilePath.h"

#include <QDateTime>
#include <QFileInfo>

namespace qx {

TESI_Decode_Cache::Stamp TESI_Decode_Cache::File_Stamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile()) return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// The decoder takes modules from the first info-reference file only.
TESI_Decode_Cache::Stamp TESI_Decode_Cache::Info_Reference_Stamp(const TEtherCATInfo &info,
                                                                 const QString &originPath)
{
    if (info.InfoRef_SL.isEmpty()) return {};
    const QString path = Find_File_Below(originPath, info.InfoRef_SL.first());
    return path.isEmpty() ? Stamp{} : File_Stamp(path);
}

std::unique_ptr<TEtherCATInfo> TESI_Decode_Cache::Decode(const QString &esiFile, const QString &originPath,
                                                         QString *error)
{
    const QString key = QFileInfo(esiFile).absoluteFilePath() + u'\n' + originPath;
    const Stamp esi = File_Stamp(esiFile);
    auto it = entries_.find(key);
    if (it != entries_.end() && it->esi == esi && esi.size >= 0 &&
        it->infoRef == Info_Reference_Stamp(*it->info, originPath))
        return std::make_unique<TEtherCATInfo>(*it->info);
    if (it != entries_.end()) entries_.erase(it);

    ++decodes_;
    std::unique_ptr<TEtherCATInfo> decoded = esi::Decode_File(esiFile, originPath, error);
    if (!decoded) return nullptr;
    Entry entry;
    entry.esi = esi;
    entry.infoRef = Info_Reference_Stamp(*decoded, originPath);
    auto copy = std::make_unique<TEtherCATInfo>(*decoded);
    entry.info = std::move(decoded);
    entries_.insert(key, std::move(entry));
    return copy;
}

} // namespace qx
