#include "common/XmlStructure.h"

namespace qx {
namespace {

bool Is_Blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The end of the markup that opens at i (a declaration, comment or document
// type), just past its '>'; 0 when i opens the root element or never closes.
std::size_t Past_Prolog_Markup(std::string_view text, std::size_t i)
{
    std::size_t end = std::string_view::npos;
    if (text.substr(i, 2) == "<?")
        end = text.find("?>", i + 2);
    else if (text.substr(i, 4) == "<!--")
        end = text.find("-->", i + 4);
    else if (text.substr(i, 9) == "<!DOCTYPE")
        end = text.find(text.find('[', i) < text.find('>', i) ? "]>" : ">", i);
    return end == std::string_view::npos ? 0 : text.find('>', end) + 1;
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
