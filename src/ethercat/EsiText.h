#pragma once
// Turns the DOM's UTF-8 texts into QString while decoding. Texts repeat
// thousands of times in a vendor file (numbers, access codes, type names, but
// also entry and sub-index names), so each distinct one is converted once and
// then shared.

#include <QString>
#include <pugixml.hpp>
#include <cstdint>
#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qx::esi {

class TextKeeper {
public:
    TextKeeper() : slots_(1024), shift_(64 - 10) {}

    QString Keep(const char *s)
    {
        // Copy into the key while looking for the end: most texts are a few bytes.
        Key key{0, 0}; // texts hold no NUL, so zero padding keeps keys distinct
        auto *bytes = reinterpret_cast<unsigned char *>(&key);
        std::size_t len = 0;
        while (len < sizeof(Key) && s[len]) {
            bytes[len] = static_cast<unsigned char>(s[len]);
            ++len;
        }
        if (len == 0) return QString();
        if (len == sizeof(Key) && s[len]) return Keep_Long(std::string_view(s, len + std::strlen(s + len)));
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
        const pugi::xml_node t = n.first_child();
        if (Is_Text(t) && t.next_sibling().type() == pugi::node_null) return Keep(t.value()); // the usual case
        return Text_Of_Children(n);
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

    // Longer texts are mostly names; a description now and then is too long to be worth keeping.
    QString Keep_Long(std::string_view s)
    {
        constexpr std::size_t Longest_Kept = 256;
        if (s.size() > Longest_Kept) return QString::fromUtf8(s.data(), qsizetype(s.size()));
        auto it = long_.find(s);
        if (it != long_.end()) return it->second;
        const std::string &bytes = longBytes_.emplace_back(s); // the DOM may go before the keeper
        return long_.emplace(std::string_view(bytes), QString::fromUtf8(s.data(), qsizetype(s.size()))).first->second;
    }

    QString Text_Of_Children(pugi::xml_node n)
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

    static bool Is_Text(pugi::xml_node n)
    {
        const pugi::xml_node_type type = n.type();
        return type == pugi::node_pcdata || type == pugi::node_cdata;
    }

    // Open addressing with linear probing; the table stays at most half full.
    Slot &Find(const Key &k)
    {
        // The top bits of the product depend on every byte of the key; lower
        // ones only on the first few, which numbers like "#x1600" share.
        const std::size_t mask = slots_.size() - 1;
        std::size_t i = std::size_t((k.a ^ (k.b * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull >> shift_);
        while (!slots_[i].text.isNull() && !(slots_[i].key == k)) i = (i + 1) & mask;
        return slots_[i];
    }

    void Grow()
    {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        --shift_;
        for (Slot &s : old)
            if (!s.text.isNull()) Find(s.key) = std::move(s);
    }

    std::vector<Slot> slots_;
    int shift_; // 64 less log2 of the table size
    std::size_t used_ = 0;
    std::deque<std::string> longBytes_;
    std::unordered_map<std::string_view, QString> long_;
};

} // namespace qx::esi
