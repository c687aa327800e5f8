/*
 * Builds two look-ups for one dictionary's data types: a name hash in which the first type of each
 * name wins, and an open-addressed table keyed by the address and length of each name's character
 * storage. Find probes the storage table first and hashes characters only when the asked text
 * shares no storage with a name.
 */
#include "ethercat/esi/EsiTypeIndex.h"

#include "ethercat/esi/EsiModel.h"

namespace qx::esi {

void DataTypeIndex::Build(const std::vector<TDicDataType> &types)
{
    byName_.clear();
    byName_.reserve(qsizetype(types.size()));
    for (const TDicDataType &t : types)
        if (!byName_.contains(t.Name)) byName_.insert(t.Name, &t); // first one wins

    // A power of two at least twice the type count keeps the table at most half full: 20 types
    // give 64.
    std::size_t capacity = 16;
    while (capacity < types.size() * 2) capacity *= 2;
    byStorage_.assign(capacity, Slot{});
    const std::size_t mask = capacity - 1;
    for (const TDicDataType &t : types) {
        std::size_t i = Position(t.Name.constData(), mask);
        while (byStorage_[i].type && !(byStorage_[i].chars == t.Name.constData() && byStorage_[i].size == t.Name.size()))
            i = (i + 1) & mask;
        if (byStorage_[i].type) continue; // same storage as an earlier name
        // Takes the type from byName_, so a later duplicate name still maps to the first type of
        // that name.
        byStorage_[i] = Slot{t.Name.constData(), t.Name.size(), byName_.value(t.Name)};
    }
}

const TDicDataType *DataTypeIndex::Find(const QString &name) const
{
    if (byStorage_.empty()) return nullptr;
    const std::size_t mask = byStorage_.size() - 1;
    for (std::size_t i = Position(name.constData(), mask); byStorage_[i].type; i = (i + 1) & mask)
        if (byStorage_[i].chars == name.constData() && byStorage_[i].size == name.size()) return byStorage_[i].type;
    // Equal characters held in other storage are found by the name hash.
    return byName_.value(name, nullptr);
}

} // namespace qx::esi
