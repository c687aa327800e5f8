#pragma once
// What the parser lets pass although XML does not: text outside the root
// element and a second root. Either means a broken file (two files run
// together, a stray paste), not something to read past.

#include <cstddef>
#include <pugixml.hpp>
#include <string_view>

namespace qx {

// Where text stands outside the root element in the file's bytes, or -1.
// Before the root only blanks, the declaration, comments and a document type
// may stand; after it the file ends with a markup's '>'. To be read before
// parsing, which changes the buffer; files in two- or four-byte units are
// left to the parser.
std::ptrdiff_t Xml_Stray_Text(std::string_view bytes);

// The first element after the root at document level (null when none).
pugi::xml_node Second_Root_Element(const pugi::xml_document &doc);

} // namespace qx
