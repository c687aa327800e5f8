#pragma once
// Turns the DOM's UTF-8 texts into QString while decoding. Short texts
// (numbers, access codes, type names) repeat thousands of times in a vendor
// file, so each distinct one is converted once and then shared.

#include <QString>
#include <pugixml.hpp>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

namespace qx::esi {

class TextKeeper {
public:
    QString Keep(const char *s)
    {
        const std::size_t len = std::strlen(s);
        if (len == 0) return QString();
        if (len > sizeof(Key)) return QString::fromUtf8(s, qsizetype(len));
        Key key{0, 0}; // texts hold no NUL, so zero padding keeps keys distinct
        std::memcpy(&key, s, len);
        auto [it, inserted] = shared_.try_emplace(key);
        if (inserted) it->second = QString::fromUtf8(s, qsizetype(len));
        return it->second;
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
    struct Key_Hash {
        std::size_t operator()(const Key &k) const { return std::size_t((k.a * 0x9E3779B97F4A7C15ull) ^ (k.b + (k.a >> 29))); }
    };
    static bool Is_Text(pugi::xml_node n) { return n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata; }

    std::unordered_map<Key, QString, Key_Hash> shared_;
};

} // namespace qx::esi
