#pragma once
// Data types of one dictionary by name. Preparation looks a type up for
// every object and sub-item; the names it asks with are the dictionary's own
// texts, which the decoder shares, so most look-ups are answered by the
// text's storage alone, without hashing its characters.

#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

namespace qx {
struct TDicDataType;
}

namespace qx::esi {

class DataTypeIndex {
public:
    void Build(const std::vector<TDicDataType> &types);
    // First type with exactly this name, or nullptr.
    const TDicDataType *Find(const QString &name) const;

private:
    // A text's storage and length: equal keys mean equal characters.
    struct Slot {
        const QChar *chars = nullptr;
        qsizetype size = -1;
        const TDicDataType *type = nullptr;
    };
    static std::size_t Position(const QChar *chars, std::size_t mask)
    {
        return std::size_t((std::uintptr_t(chars) >> 1) * 0x9E3779B97F4A7C15ull >> 32) & mask;
    }

    QHash<QString, const TDicDataType *> byName_;
    std::vector<Slot> byStorage_; // open addressing, at most half full
};

} // namespace qx::esi
