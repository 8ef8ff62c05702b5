// The level XML: a list of levels under <Response><Levels>, or one level alone under <Level>.
//
// A field is an attribute or a child element named as the field; a list is an element whose children are its items,
// named after their type. A reader matches children by name and ignores what the format does not name, so that
// newer writers stay readable; an absent field keeps its default. Numbers are invariant decimals, flags "true" or
// "false", enumerations their member names.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "levels/definition/ContentXml.h"
#include "levels/definition/TLevel.h"

namespace brindlemoor {

/// Every level of a list document, in document order, as read (not upgraded, not linked). A document that cannot
/// be read as a whole, down to the last value, is a `xml::ReadError`.
std::vector<std::shared_ptr<TLevel>> ReadLevelList(std::string_view text, std::string_view name = "Levels");

/// A document holding one level.
TLevel ReadLevel(std::string_view text, std::string_view name = "Level");

/// One level as a document of its own: indented, UTF-8, without declaration or namespaces, fields in order.
std::string WriteLevel(const TLevel& level);

} // namespace brindlemoor
