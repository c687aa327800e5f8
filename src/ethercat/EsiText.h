#pragma once
// Turns the DOM's UTF-8 texts into QString while decoding. Short texts
// (numbers, access codes, type names) repeat thousands of times in a vendor
// file, so each distinct one is converted once and then shared.

#include <QString>
#include <pugixml.hpp>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qx::esi {

class TextKeeper {
public:
    TextKeeper() : slots_(1024) {}

    QString Keep(const char *s)
    {
        const std::size_t len = std::strlen(s);
        if (len == 0) return QString();
        if (len > sizeof(Key)) return QString::fromUtf8(s, qsizetype(len));
        Key key{0, 0}; // texts hold no NUL, so zero padding keeps keys distinct
        std::memcpy(&key, s, len);
        Slot &slot = Find(key);
        if (slot.text.isNull()) {
            slot.key = key;
            slot.text = QString::fromUtf8(s, qsizetype(len));
            if (++used_ * 2 > slots_.size()) Grow();
            return Find(key).text;
        }
        return slot.text;
    }

    // The element's own text: its text children, joined (normally just one).
    QString Text(pugi::xml_node n)
    {
        pugi::xml_node t = n.first_child();
        while (t && !Is_Text(t)) t = t.next_sibling();
        if (!t) return QString();
        pugi::xml_node more = t.next_sibling();
        while (more && !Is_Text(more)) more = more.next_sibling();
        if (!more) return Keep(t.value());
        std::string joined;
        for (; t; t = t.next_sibling())
            if (Is_Text(t)) joined += t.value();
        return Keep(joined.c_str());
    }

private:
    struct Key {
        std::uint64_t a, b;
        bool operator==(const Key &o) const { return a == o.a && b == o.b; }
    };
    struct Slot {
        Key key{0, 0};
        QString text; // null: the slot is free
    };

    static bool Is_Text(pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

    // Open addressing with linear probing; the table stays at most half full.
    Slot &Find(const Key &k)
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = std::size_t((k.a ^ (k.b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull >> 20) & mask;
        while (!slots_[i].text.isNull() && !(slots_[i].key == k)) i = (i + 1) & mask;
        return slots_[i];
    }

    void Grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (Slot &s : old)
            if (!s.text.isNull()) Find(s.key) = std::move(s);
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};

} // namespace qx::esi
