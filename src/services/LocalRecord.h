// What the local forms of the services have in common: their records go to a file in the data folder.
#pragma once

#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace services::detail {

/// Appends the record, stamped with the engine's clock, to the named bounded file of the data folder.
void AppendLocalRecord(std::string_view fileName, nlohmann::ordered_json record);

} // namespace services::detail
