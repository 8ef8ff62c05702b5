/*
 * Parses XML with pugixml and turns its offsets into line numbers for messages.
 */
#include "engine/core/XmlText.h"

#include "engine/core/Log.h"
#include "engine/core/Parse.h"

namespace engine::xml {

bool Read(pugi::xml_document& document, std::string_view text, std::string_view path) {
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) LogError("{}:{}: malformed XML: {}", path, parse::LineAt(text, parsed.offset), parsed.description());
    return bool(parsed);
}

// `text` must be the same text the document was read from, since the node's offset counts into it.
int LineOf(std::string_view text, const pugi::xml_node& node) {
    return parse::LineAt(text, node.offset_debug());
}

} // namespace engine::xml
