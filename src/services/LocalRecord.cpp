#include "services/LocalRecord.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/system/Folders.h"
#include "services/JsonLinesFile.h"

namespace services::detail {

void AppendLocalRecord(std::string_view fileName, nlohmann::ordered_json record) {
    const auto ticks = engine::Engine::Exists() ? engine::Time::NowTicks() : 0;
    record["unixSeconds"] = (ticks - engine::Time::UNIX_EPOCH_TICKS) / engine::Time::TICKS_PER_SECOND;
    // The data folder may change between runs of a test, so it is looked up each time.
    JsonLinesFile(engine::DataFolder() / fileName).Append(record);
}

} // namespace services::detail
