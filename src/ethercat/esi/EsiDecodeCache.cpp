/*
 * Caches decoded ESI models under a key of absolute file path plus origin path, and reuses an
 * entry while the size and modification time of both the file and its first info-reference file
 * are unchanged. Decode hands out a copy of the cached model, or decodes, stores and copies it.
 * Prefetch decodes the stale files of a list on several threads, then stores the results on the
 * calling thread, so entries_ and decodes_ are changed only there.
 */
#include "ethercat/esi/EsiDecodeCache.h"

#include "ethercat/esi/EsiDecode.h"
#include "ethercat/esi/EsiFilePath.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace qx {

TESI_Decode_Cache::Stamp TESI_Decode_Cache::File_Stamp(const QString &path)
{
    const QFileInfo info(path);
    // A missing path or a directory yields a default Stamp.
    if (!info.isFile()) return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

// The decoder takes modules from the first info-reference file only.
TESI_Decode_Cache::Stamp TESI_Decode_Cache::Info_Reference_Stamp(const TEtherCATInfo &info,
                                                                 const QString &originPath)
{
    // With no info-reference, or none found below originPath, the default stamp is kept and
    // compared again on each lookup.
    if (info.InfoRef_SL.isEmpty()) return {};
    const QString path = Find_File_Below(originPath, info.InfoRef_SL.first());
    return path.isEmpty() ? Stamp{} : File_Stamp(path);
}

QString TESI_Decode_Cache::Key(const QString &esiFile, const QString &originPath)
{
    // The newline separates the two parts, so one file read under two origin paths gets two
    // entries.
    return QFileInfo(esiFile).absoluteFilePath() + u'\n' + originPath;
}

bool TESI_Decode_Cache::Fresh(const QString &key, const Stamp &esi, const QString &originPath) const
{
    const auto it = entries_.find(key);
    // The info-reference path is resolved again on each check, so a changed, added or removed
    // module file makes the entry stale.
    return it != entries_.end() && it->esi == esi && esi.size >= 0 &&
           it->infoRef == Info_Reference_Stamp(*it->info, originPath);
}

void TESI_Decode_Cache::Keep(const QString &key, const Stamp &esi, const QString &originPath,
                             std::shared_ptr<const TEtherCATInfo> decoded)
{
    Entry entry;
    entry.esi = esi;
    entry.infoRef = Info_Reference_Stamp(*decoded, originPath);
    entry.info = std::move(decoded);
    entries_.insert(key, std::move(entry));
}

std::unique_ptr<TEtherCATInfo> TESI_Decode_Cache::Decode(const QString &esiFile, const QString &originPath,
                                                         QString *error)
{
    const QString key = Key(esiFile, originPath);
    const Stamp esi = File_Stamp(esiFile);
    // Each caller gets its own copy, so changing it leaves the cached model as it was.
    if (Fresh(key, esi, originPath)) return std::make_unique<TEtherCATInfo>(*entries_.value(key).info);
    // The stale entry goes first, so a failed decode leaves no entry behind.
    entries_.remove(key);

    ++decodes_;
    std::shared_ptr<const TEtherCATInfo> decoded = esi::Decode_File(esiFile, originPath, error);
    if (!decoded) return nullptr;
    Keep(key, esi, originPath, decoded);
    return std::make_unique<TEtherCATInfo>(*decoded);
}

void TESI_Decode_Cache::Prefetch(const QStringList &esiFiles, const QString &originPath)
{
    struct Job {
        QString file, key;
        Stamp esi;
        std::shared_ptr<const TEtherCATInfo> decoded;
    };
    std::vector<Job> jobs;
    QSet<QString> planned;
    for (const QString &file : esiFiles) {
        Job job{file, Key(file, originPath), File_Stamp(file), nullptr};
        // Keys already planned and fresh entries are skipped, so each file is decoded at most
        // once.
        if (planned.contains(job.key) || Fresh(job.key, job.esi, originPath)) continue;
        planned.insert(job.key);
        jobs.push_back(std::move(job));
    }
    // One file gains nothing from a thread of its own.
    if (jobs.size() < 2) return;

    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // Each thread claims the next unclaimed index, so every job is written by exactly one
        // thread; errors are not collected.
        for (std::size_t k; (k = next.fetch_add(1)) < jobs.size();)
            jobs[k].decoded = esi::Decode_File(jobs[k].file, originPath);
    };
    // The calling thread also works, hence the minus one: 8 cores and 3 jobs give 2 helpers; a
    // reported 0 cores counts as 1.
    const std::size_t helpers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), jobs.size()) - 1;
    std::vector<std::thread> threads;
    try {
        for (std::size_t t = 0; t < helpers; ++t) threads.emplace_back(work);
    } catch (const std::system_error &) {
        // No thread to be had: the ones started and this one do the work.
    }
    work();
    for (std::thread &t : threads) t.join();

    // Failed decodes are skipped, leaving any old entry for Decode to recheck.
    for (Job &job : jobs) {
        if (!job.decoded) continue;
        ++decodes_;
        entries_.remove(job.key);
        Keep(job.key, job.esi, originPath, std::move(job.decoded));
    }
}

} // namespace qx
