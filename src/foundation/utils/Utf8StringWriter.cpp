/*
 * Writes a fixed declaration first, then each top-level node, which pugixml sends back through
 * `write` into the same buffer.
 */
#include "foundation/utils/Utf8StringWriter.h"

#include <fmt/format.h>

namespace Harrowfen::Utils {

void Utf8StringWriter::WriteDocument(const pugi::xml_document& document, std::string_view indent) {
    Write(fmt::format("<?xml version=\"1.0\" encoding=\"{}\"?>\n", Encoding()));
    // pugixml needs a terminated string, which a view does not promise.
    const std::string indentText(indent);
    for (const auto& child : document.children()) {
        if (child.type() == pugi::node_declaration) continue;
        child.print(*this, indentText.c_str(), pugi::format_default, pugi::encoding_utf8);
    }
}

} // namespace Harrowfen::Utils
