#include "common/XmlStructure.h"

namespace qx {
namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

constexpr std::size_t None = std::string_view::npos;

// Just past the end mark that follows from, or 0 when there is none.
std::size_t Past(std::string_view text, std::size_t from, std::string_view mark)
{
    const std::size_t at = text.find(mark, from);
    return at == None ? 0 : at + mark.size();
}

// Just past the '>' that closes the document type opening at i, or 0. Quoted
// literals, and the internal subset with its comments, may hold '>' and ']'.
// One pass: a file of many document types must not cost a scan of the rest
// of the file each.
std::size_t Past_Document_Type(std::string_view text, std::size_t i)
{
    bool inSubset = false;
    for (std::size_t j = i + 9; j < text.size(); ++j) {
        const char c = text[j];
        std::size_t past = j + 1;
        if (c == '"' || c == '\'')
            past = Past(text, j + 1, std::string_view(&text[j], 1));
        else if (inSubset && text.substr(j, 4) == "<!--")
            past = Past(text, j + 4, "-->");
        else if (inSubset && text.substr(j, 2) == "<?")
            past = Past(text, j + 2, "?>");
        else if (c == '[' || c == ']')
            inSubset = c == '[';
        else if (c == '>' && !inSubset)
            return j + 1;
        if (past == 0) return 0;
        j = past - 1;
    }
    return 0;
}

// The end of the markup that opens at i (a declaration, comment or document
// type), just past its '>'; 0 when i opens the root element or never closes.
std::size_t Past_Prolog_Markup(std::string_view text, std::size_t i)
{
    if (text.substr(i, 2) == "<?") return Past(text, i + 2, "?>");
    if (text.substr(i, 4) == "<!--") return Past(text, i + 4, "-->");
    if (text.substr(i, 9) == "<!DOCTYPE") return Past_Document_Type(text, i);
    return 0;
}

} // namespace

std::ptrdiff_t Xml_Stray_Text(std::string_view text)
{
    if (text.size() >= 2 && (text[0] == 0 || text[1] == 0 || static_cast<unsigned char>(text[0]) >= 0xFE)) return -1;
    std::size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
    for (;;) {
        while (i < text.size() && Is_Blank(text[i])) ++i;
        if (i >= text.size()) return -1; // no root at all: the parser says so
        if (text[i] != '<') return std::ptrdiff_t(i);
        const std::size_t next = Past_Prolog_Markup(text, i);
        if (next == 0) break;
        i = next;
    }
    std::size_t last = text.size();
    while (last > 0 && Is_Blank(text[last - 1])) --last;
    return last > 0 && text[last - 1] != '>' ? std::ptrdiff_t(last - 1) : -1;
}

pugi::xml_node Second_Root_Element(const pugi::xml_document &doc)
{
    for (pugi::xml_node n = doc.document_element().next_sibling(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element) return n;
    return {};
}

} // namespace qx
