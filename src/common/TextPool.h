#pragma once
// Texts kept for the life of the program. A QString over pooled characters
// has no reference count, so copying and destroying it costs no atomic
// operation: vendor files repeat a few thousand texts across hundreds of
// thousands of model fields, which are copied again for every slave.
//
// Each distinct text is stored once, so the pool grows only with texts not
// seen before; past its limit it hands out ordinary strings instead.

#include <QString>
#include <QStringView>
#include <cstddef>
#include <string_view>

namespace qx {

// The pooled text of these UTF-8 bytes (malformed sequences as QString::fromUtf8 reads them).
QString Pooled_Text(std::string_view utf8);
// The pooled copy of text.
QString Pooled_Text(QStringView text);

// Characters the pool holds, for tests and figures.
std::size_t Pooled_Text_Size();

} // namespace qx
