#pragma once
// Decoded ESI files kept by path, so that slaves sharing one unchanged ESI copy
// cost one decode: each slave still gets its own, independent model.

#include "ethercat/esi/EsiModel.h"

#include <QHash>
#include <QStringList>
#include <QString>
#include <memory>

namespace qx {

class TESI_Decode_Cache {
public:
    // The model esi::Decode_File would give, as a copy of its own. A file
    // decoded before is copied from the cache when neither it nor its first
    // info-reference file changed since (same size and modification time).
    std::unique_ptr<TEtherCATInfo> Decode(const QString &esiFile, const QString &originPath,
                                          QString *error = nullptr);

    // Decodes the files among esiFiles not cached yet, several at once on
    // worker threads, so that Decode then only hands out copies, in whatever
    // order it is called. A file that fails is left to Decode, which tells why.
    void Prefetch(const QStringList &esiFiles, const QString &originPath);

    int Decodes() const { return decodes_; } // real decodes so far
    void Clear() { entries_.clear(); }

private:
    struct Stamp {
        qint64 size = -1; // -1: no such file
        qint64 modified = 0;
        bool operator==(const Stamp &) const = default;
    };
    struct Entry {
        Stamp esi, infoRef;
        std::shared_ptr<const TEtherCATInfo> info; // never prepared: no slave's mapping state
    };

    static Stamp File_Stamp(const QString &path);
    static QString Key(const QString &esiFile, const QString &originPath);
    bool Fresh(const QString &key, const Stamp &esi, const QString &originPath) const;
    void Keep(const QString &key, const Stamp &esi, const QString &originPath,
              std::shared_ptr<const TEtherCATInfo> decoded);
    static Stamp Info_Reference_Stamp(const TEtherCATInfo &info, const QString &originPath);

    QHash<QString, Entry> entries_; // by ESI path and origin folder
    int decodes_ = 0;
};

} // namespace qx
