/*
 * Interns UTF-16 texts into append-only character blocks behind one mutex, and hands back QStrings
 * that point at the stored characters without owning them. Both Pooled_Text overloads return a
 * null QString for empty input; the UTF-8 one decodes first. Everything else goes to the single
 * process-wide pool. A text already held is found through the set of views. A new one is copied
 * into the current block, or into a block of its own when longer than a block, and then
 * registered. Once the limit would be passed, callers get an ordinary owned copy instead.
 */
#include "common/TextPool.h"

#include <memory>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace qx {
namespace {

// More than any set of vendor files a session opens: a bound, not a budget.
constexpr std::size_t Pool_Limit_Chars = std::size_t(32) << 20;
constexpr std::size_t Block_Chars = 64 * 1024;

struct Transparent_Hash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>()(s); }
};

class Pool {
public:
    QString Intern(QStringView text)
    {
        const std::u16string_view key(text.utf16(), std::size_t(text.size()));
        const std::lock_guard<std::mutex> hold(m_lock);
        // A hit returns the stored copy, so equal texts share one set of characters however often
        // they are interned.
        if (const auto found = m_texts.find(key); found != m_texts.end()) return Raw(*found);
        // Past the limit the text is neither stored nor remembered, so each later request for it
        // makes a fresh reference-counted copy.
        if (m_chars + key.size() > Pool_Limit_Chars) return text.toString();
        const std::u16string_view kept = Store(key);
        m_texts.insert(kept);
        return Raw(kept);
    }

    std::size_t Size()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_chars;
    }

private:
    static QString Raw(std::u16string_view s)
    {
        // fromRawData copies nothing; this holds only because stored characters never move and the
        // pool is never freed.
        return QString::fromRawData(reinterpret_cast<const QChar *>(s.data()), qsizetype(s.size()));
    }

    // Characters never move once stored: blocks are only ever added.
    std::u16string_view Store(std::u16string_view s)
    {
        const std::size_t need = s.size() + 1; // kept zero-terminated
        // A text that cannot fit any block gets one of exactly its size, leaving the current
        // block's free space for later texts.
        if (need > Block_Chars) {
            m_blocks.push_back(std::make_unique<char16_t[]>(need));
            return Copy_Into(m_blocks.back().get(), s);
        }
        // When text plus terminator does not fit, a fresh block becomes current and the old
        // block's remainder is left unused: with 10 chars free and need 11, a new 65536-char block
        // is started.
        if (m_free < need) {
            m_blocks.push_back(std::make_unique<char16_t[]>(Block_Chars));
            m_next = m_blocks.back().get();
            m_free = Block_Chars;
        }
        char16_t *at = m_next;
        m_next += need;
        m_free -= need;
        return Copy_Into(at, s);
    }

    std::u16string_view Copy_Into(char16_t *at, std::u16string_view s)
    {
        std::copy(s.begin(), s.end(), at);
        at[s.size()] = 0;
        // m_chars counts terminators too, so Pooled_Text_Size reports stored characters, not text
        // lengths.
        m_chars += s.size() + 1;
        return {at, s.size()};
    }

    std::mutex m_lock;
    std::unordered_set<std::u16string_view, Transparent_Hash, std::equal_to<>> m_texts;
    std::vector<std::unique_ptr<char16_t[]>> m_blocks;
    char16_t *m_next = nullptr;
    std::size_t m_free = 0;
    std::size_t m_chars = 0;
};

// Never destroyed: pooled strings may outlive every other static.
Pool &The_Pool()
{
    static Pool *pool = new Pool;
    return *pool;
}

} // namespace

QString Pooled_Text(QStringView text)
{
    if (text.isEmpty()) return QString();
    return The_Pool().Intern(text);
}

QString Pooled_Text(std::string_view utf8)
{
    if (utf8.empty()) return QString();
    return Pooled_Text(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

std::size_t Pooled_Text_Size() { return The_Pool().Size(); }

} // namespace qx
