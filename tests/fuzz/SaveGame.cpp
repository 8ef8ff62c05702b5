// Reads arbitrary bytes as a save. Bytes are a save exactly when they pass the checks, and a save that was read
// writes out the same way every time after: anything else, a crash or a leak is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "app/save/SaveBuffer.h"
#include "engine/core/Log.h"
#include "quests/book/Inventory.h"
#include "services/AnalyticsPlatform.h"

namespace {

using namespace brindlemoor;

constexpr engine::Ticks NOW = engine::UNIX_EPOCH_TICKS + 1'700'000'000 * engine::TICKS_PER_SECOND;

// Unseen wardrobe items are reported as they are added; the reports of a run of the fuzzer go nowhere.
class SilentAnalytics final : public services::AnalyticsPlatform {
public:
    void CheckAndFixDependencies(const engine::Object&, std::function<void(services::DependencyStatus)>) override {}
    void LogEvent(std::string_view, std::span<const services::AnalyticsParameter>) override {}
    void SetCurrentScreen(std::string_view, std::string_view) override {}
};

// Writes a save as the game would right after loading it.
std::vector<std::uint8_t> Rewrite(LoadedSave& loaded) {
    Inventory inventory;
    inventory.Clear();
    for (const auto& item : loaded.inventory) inventory.Add(item);
    loaded.game.resources = loaded.resources;
    return SaveBuffer::Write(loaded.game, inventory, loaded.audioStatus, loaded.game.language.value_or(std::string()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::SetLogQuiet(true);
        services::AnalyticsPlatform::Install(std::make_unique<SilentAnalytics>());
        return true;
    }();
    (void)quiet;

    const std::span bytes(data, size);
    const bool good = SaveBuffer::Check(bytes) == SaveBuffer::Verdict::GOOD;
    auto loaded = SaveBuffer::Read(bytes, {.now = NOW, .gameUnfinished = size % 2 == 1});
    if (loaded.has_value() != good) std::abort();
    if (!loaded) return 0;

    const auto written = Rewrite(*loaded);
    auto again = SaveBuffer::Read(written, {.now = NOW});
    if (!again || Rewrite(*again) != written) std::abort();
    return 0;
}
