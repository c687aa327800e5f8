#pragma once
// Shared by the fuzz targets: stopping loudly when a property fails, cutting
// one input into the several files a reader wants, and writing them.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

// A macro, so that the detail (often a whole table as text) is worked out only
// when the property fails, not on each of a million runs.
#define QX_FUZZ_CHECK(holds, property, ...)                                                                        \
    do {                                                                                                           \
        if (!(holds)) ::qx::fuzz::Fail(property __VA_OPT__(, ) __VA_ARGS__);                                       \
    } while (0)

namespace qx::fuzz {

// libFuzzer and the replay program both take an abort as a finding.
[[noreturn]] inline void Fail(const char *property, const QString &detail = {})
{
    std::fprintf(stderr, "fuzz property failed: %s\n", property);
    if (!detail.isEmpty()) std::fprintf(stderr, "  %s\n", qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

inline QByteArray Bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Files of one input are separated by this line; the dictionary knows it, so
// the fuzzer moves a separator as easily as a tag. Parts beyond count stay in
// the last one; missing parts are empty.
inline constexpr char Part_Separator[] = "\n#%#\n";

inline std::vector<QByteArray> Cut_Parts(const QByteArray &input, int count)
{
    std::vector<QByteArray> parts;
    qsizetype from = 0;
    const qsizetype separator = qsizetype(sizeof(Part_Separator) - 1);
    while (int(parts.size()) < count - 1) {
        const qsizetype at = input.indexOf(Part_Separator, from);
        if (at < 0) break;
        parts.push_back(input.mid(from, at - from));
        from = at + separator;
    }
    parts.push_back(input.mid(from));
    parts.resize(std::size_t(count));
    return parts;
}

// An empty part means the file is not there, as in a new configuration.
inline void Write_Part(const QString &path, const QByteArray &bytes)
{
    if (bytes.isEmpty()) return;
    QFile file(path);
    QX_FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size(), "input file written", path);
}

inline QByteArray Read_Whole(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace qx::fuzz
