#pragma once
// Turns the DOM's UTF-8 texts into QString while decoding. Texts repeat
// thousands of times in a vendor file (numbers, access codes, type names, but
// also entry and sub-index names), so each distinct one is converted once and
// then shared; kept texts are pooled, so sharing them costs no reference count.

#include "common/TextPool.h"
#include "common/XmlText.h"

#include <QString>
#include <pugixml.hpp>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace qx::esi {

// Open addressing with linear probing; the table stays at most half full.
// A slot is free while its text is null.
template <class Slot>
class SlotTable {
public:
    template <class Same>
    Slot &Find(std::uint64_t hash, Same &&same)
    {
        std::size_t i = std::size_t(hash >> shift_);
        while (!slots_[i].text.isNull() && !same(slots_[i])) i = (i + 1) & mask_;
        return slots_[i];
    }

    // After filling a slot Find returned; the slot may move.
    void Added()
    {
        if (++used_ * 2 <= slots_.size()) return;
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        mask_ = slots_.size() - 1;
        --shift_;
        for (Slot &s : old)
            if (!s.text.isNull()) Find(s.key.Hash(), [](const Slot &) { return false; }) = std::move(s);
    }

private:
    std::vector<Slot> slots_ = std::vector<Slot>(1024);
    std::size_t mask_ = 1024 - 1;
    int shift_ = 64 - 10; // 64 less log2 of the table size
    std::size_t used_ = 0;
};

class TextKeeper {
public:
    QString Keep(const char *s) { return Keep(std::string_view(s)); }
    QString Keep(std::string_view s)
    {
        if (s.empty()) return QString();
        if (s.size() <= sizeof(std::uint64_t) * 2) return Keep_Short(s.data(), s.size());
        return Keep_Long(s);
    }

    // The element's whole text, without the blanks and line breaks that lay it
    // out in the file.
    QString Text(pugi::xml_node n) { return Keep(Xml_Trimmed(Xml_Whole_Text(n).get())); }

private:
    // Up to 16 bytes, held whole in the key: two loads that may overlap, and the length.
    struct ShortKey {
        std::uint64_t a = 0, b = 0, len = 0;
        bool operator==(const ShortKey &o) const { return a == o.a && b == o.b && len == o.len; }
        std::uint64_t Hash() const { return Mix(a ^ Mix(b ^ len)); }
    };
    struct ShortSlot {
        ShortKey key;
        QString text;
    };
    struct LongKey {
        std::uint64_t hash = 0;
        std::string_view bytes; // kept in longBytes_: the DOM may go before the keeper
        std::uint64_t Hash() const { return hash; }
    };
    struct LongSlot {
        LongKey key;
        QString text;
    };

    static std::uint64_t Load(const char *p, std::size_t n)
    {
        std::uint64_t v = 0;
        std::memcpy(&v, p, n);
        return v;
    }

    // The top bits depend on every bit of x; the tables index by them.
    static std::uint64_t Mix(std::uint64_t x)
    {
        x *= 0x9E3779B97F4A7C15ull;
        return (x ^ (x >> 29)) * 0xBF58476D1CE4E5B9ull;
    }

    static ShortKey Short_Key(const char *s, std::size_t len)
    {
        if (len >= 8) return {Load(s, 8), Load(s + len - 8, 8), len};
        if (len >= 4) return {Load(s, 4), Load(s + len - 4, 4), len};
        const auto byte = [s](std::size_t i) { return std::uint64_t(static_cast<unsigned char>(s[i])); };
        return {byte(0) | byte(len / 2) << 8 | byte(len - 1) << 16, 0, len};
    }

    QString Keep_Short(const char *s, std::size_t len)
    {
        const ShortKey key = Short_Key(s, len);
        ShortSlot &slot = short_.Find(key.Hash(), [&key](const ShortSlot &o) { return o.key == key; });
        if (!slot.text.isNull()) return slot.text;
        slot.key = key;
        slot.text = Pooled_Text(std::string_view(s, len));
        QString text = slot.text;
        short_.Added();
        return text;
    }

    // Longer texts are mostly names; a description now and then is too long to be worth keeping.
    QString Keep_Long(std::string_view s)
    {
        constexpr std::size_t Longest_Kept = 256;
        if (s.size() > Longest_Kept) return QString::fromUtf8(s.data(), qsizetype(s.size()));
        std::uint64_t h = s.size();
        for (std::size_t i = 0; i + 8 < s.size(); i += 8) h = Mix(h ^ Load(s.data() + i, 8));
        h = Mix(h ^ Load(s.data() + s.size() - 8, 8));
        LongSlot &slot = long_.Find(h, [&](const LongSlot &o) { return o.key.hash == h && o.key.bytes == s; });
        if (!slot.text.isNull()) return slot.text;
        slot.key = {h, std::string_view(longBytes_.emplace_back(s))};
        slot.text = Pooled_Text(s);
        QString text = slot.text;
        long_.Added();
        return text;
    }

    SlotTable<ShortSlot> short_;
    SlotTable<LongSlot> long_;
    std::deque<std::string> longBytes_;
};

} // namespace qx::esi
