// Reads arbitrary text as a level list and as a single level. A text that is no valid list must be refused with a
// read error and leave the list as it was; a valid one must survive everything the game does with a list: the
// upgrade, variant links, look-ups, the log texts, piece filters, and writing each level out and reading it back
// to the same text. A crash, a hang, a leak or any other escape is a finding.
#include "levels/definition/LevelXml.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/LevelList.h"
#include "engine/core/Log.h"
#include "foundation/interpreter/Boolean.h"
#include "foundation/interpreter/Engine.h"
#include "foundation/interpreter/Number.h"
#include "levels/definition/TLevel.h"

namespace {

using namespace brindlemoor;
namespace interpreter = Calcwright::Interpreter;

// Stands in for the count of pieces dealt, which the real function reads from the running level.
class SpawnsBetween final : public interpreter::Function {
public:
    SpawnsBetween() : Function("SPAWNS_BETWEEN") {}
    interpreter::LiteralPtr Execute(std::span<const interpreter::ConstructPtr> arguments) const override {
        EnsureArgumentCountIs(arguments, 2);
        const double low = GetTransformedArgument<interpreter::Number>(arguments, 0)->ToDouble();
        const double high = GetTransformedArgument<interpreter::Number>(arguments, 1)->ToDouble();
        return interpreter::Boolean::Of(low <= 1 && 1 <= high);
    }
};

const interpreter::Engine& Filters() {
    static const auto engine = [] {
        engine::SetLogQuiet(true);
        auto made = std::make_unique<interpreter::Engine>([] { return std::int64_t{0}; });
        made->Register(std::make_shared<SpawnsBetween>());
        return made;
    }();
    return *engine;
}

void Check(bool holds) {
    if (!holds) __builtin_trap();
}

// Writing a level and reading it back gives the same level, so the same text again.
void CheckRoundTrip(const TLevel& level) {
    const std::string written = WriteLevel(level);
    Check(WriteLevel(ReadLevel(written)) == written);
}

void Exercise(TLevel& level) {
    CheckRoundTrip(level);
    level.Upgrade();
    Check(!level.Upgrade());
    Check(level.tutorial.empty());
    CheckRoundTrip(level);
    Check(!level.ToString().empty());
    for (AdditionMatrix& piece : level.pieces) {
        piece.ResolveFilter(Filters());
        piece.ResolveFilter(Filters());
        Check(!piece.ToString().empty());
        Check(piece.GetTile(static_cast<int>(piece.additions.size())).empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Filters();

    try {
        for (const auto& level : ReadLevelList(text)) Exercise(*level);
    } catch (const xml::ReadError&) {
    }
    try {
        TLevel level = ReadLevel(text);
        Exercise(level);
    } catch (const xml::ReadError&) {
    }

    LevelList list;
    const bool valid = list.ParseLevels(text, true);
    Check(list.ParseLevels(text, false) == valid);
    Check(valid || list.Levels().empty());
    if (!list.Levels().empty()) {
        for (const int id : {-1, 0, 1, 2, 1000}) {
            for (const int step : {0, 1, -1, 7}) list.GetLevelNext(id, step);
            if (const auto level = list.GetLevel(id)) Check(level->variantUid == 0 || level == list.Levels().front());
        }
        list.AddLevel("farm", nullptr);
    }
    return 0;
}
