// Content files in XML: reading one, and naming the line of its elements in messages "file:line: ...".
#pragma once

#include <string_view>

#include <pugixml.hpp>

namespace engine::xml {

/// Reads `text` into `document`. False, with the log line "path:line: malformed XML: what is wrong", where the text is
/// not well-formed.
bool Read(pugi::xml_document& document, std::string_view text, std::string_view path);

/// The line, counted from 1, of an element of a document read from `text`.
int LineOf(std::string_view text, const pugi::xml_node& node);

} // namespace engine::xml
