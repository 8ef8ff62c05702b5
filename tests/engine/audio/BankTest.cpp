/*
 * Feeds bank XML to ParseBank and checks both outcomes: the full structure read from one valid
 * bank, and the single error line that each of many faulty banks must give. LogWatch stands in for
 * the log's sink during a parse, so that a good bank can be shown to log no warning or error and a
 * bad one exactly one. Expected line numbers are tied to the layout of the XML strings, so moving
 * a line in them changes the results.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/Bank.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

/// Collects the log's warnings and errors while it lives.
class LogWatch {
public:
    // The sink holds a pointer to this object, so a LogWatch must stay where it was made and not
    // be copied. Each line is stored as a string of its own, because the view handed to the sink
    // need not outlast the call.
    LogWatch() {
        previous = SetLogSink([this](LogLevel level, std::string_view line) {
            if (level != LogLevel::INFO) lines.emplace_back(line);
        });
    }
    // Puts back the sink that was active before. Watches that overlap must therefore end in the
    // reverse order of their making.
    ~LogWatch() { SetLogSink(std::move(previous)); }

    std::vector<std::string> lines;

private:
    LogSink previous;
};

constexpr std::string_view GOOD = R"(<Bank>
  <Bus path="bus:/MusicBus" volume="0.8"/>
  <Event path="event:/UI/Taps/Tap Reserve" bus="bus:/EffectsBus" volume="0.7 0.9" pitch="0.95 1.05"
         cooldown="0.05" maxInstances="3" pick="sequence">
    <Sound file="sounds/ui/tap_1.ogg"/>
    <Sound file="sounds/ui/tap_2.ogg" volume="0.5"/>
  </Event>
  <Event path="event:/Music/Farm" bus="bus:/MusicBus" loop="true" stream="true" space="3d" minDistance="2"
         maxDistance="30">
    <Parameter name="Intensity" min="0" max="10" default="2">
      <Volume curve="0:0.5 10:1"/>
    </Parameter>
    <Layer><Sound file="sounds/music/farm.ogg"/></Layer>
    <Layer parameter="Intensity" from="5" to="10" volume="0.6"><Sound file="sounds/music/drums.ogg"/></Layer>
  </Event>
  <Snapshot path="snapshot:/World">
    <Parameter name="FootstepsMusic Off/On">
      <BusVolume bus="bus:/OrrinBus" curve="0:0.6 1:1"/>
    </Parameter>
  </Snapshot>
</Bank>
)";

TEST(Bank, ReadsBusesEventsLayersParametersAndSnapshots) {
    LogWatch log;
    const auto bank = ParseBank(GOOD, "sounds/banks/Test.xml");
    ASSERT_TRUE(bank);
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(bank->buses.size(), 1u);
    EXPECT_EQ(bank->buses[0].path, "bus:/MusicBus");
    EXPECT_FLOAT_EQ(bank->buses[0].volume, 0.8f);
    // The snapshot is counted here too: it is kept among the events, in document order, and told
    // apart by a flag.
    ASSERT_EQ(bank->events.size(), 3u);

    const auto& tap = bank->events[0];
    EXPECT_EQ(tap.path, "event:/UI/Taps/Tap Reserve");
    EXPECT_EQ(tap.line, 3);
    EXPECT_EQ(tap.bus, "bus:/EffectsBus");
    EXPECT_FLOAT_EQ(tap.volume.low, 0.7f);
    EXPECT_FLOAT_EQ(tap.volume.high, 0.9f);
    EXPECT_FLOAT_EQ(tap.pitch.high, 1.05f);
    EXPECT_FLOAT_EQ(tap.cooldown, 0.05f);
    EXPECT_EQ(tap.maxInstances, 3);
    EXPECT_FALSE(tap.loop || tap.stream || tap.spatial || tap.snapshot);
    // Sounds placed directly in an event form one layer, and the event's pick attribute ends up on
    // that layer.
    ASSERT_EQ(tap.layers.size(), 1u);
    EXPECT_EQ(tap.layers[0].pick, Pick::SEQUENCE);
    ASSERT_EQ(tap.layers[0].sounds.size(), 2u);
    EXPECT_EQ(tap.layers[0].sounds[1].file, "sounds/ui/tap_2.ogg");
    EXPECT_FLOAT_EQ(tap.layers[0].sounds[1].volume, 0.5f);
    EXPECT_EQ(tap.layers[0].sounds[1].line, 6);

    const auto& music = bank->events[1];
    EXPECT_TRUE(music.loop && music.stream && music.spatial);
    EXPECT_FLOAT_EQ(music.minDistance, 2);
    EXPECT_FLOAT_EQ(music.maxDistance, 30);
    EXPECT_EQ(music.bus, "bus:/MusicBus");
    ASSERT_EQ(music.parameters.size(), 1u);
    // The initial value comes from the default attribute, not from the low end of the range, which
    // is 0 here.
    EXPECT_FLOAT_EQ(music.parameters[0].initial, 2);
    ASSERT_TRUE(music.parameters[0].volume);
    // Halfway between the points 0:0.5 and 10:1 the curve gives 0.75. Outside its points it keeps
    // the nearest end value and does not run on.
    EXPECT_FLOAT_EQ(music.parameters[0].volume->At(5), 0.75f);
    EXPECT_FLOAT_EQ(music.parameters[0].volume->At(-3), 0.5f);
    EXPECT_FLOAT_EQ(music.parameters[0].volume->At(12), 1.0f);
    ASSERT_EQ(music.layers.size(), 2u);
    // A layer refers to its parameter by index in the event's list, and -1 marks a layer that
    // depends on none.
    EXPECT_EQ(music.layers[0].parameter, -1);
    EXPECT_EQ(music.layers[1].parameter, 0);
    EXPECT_FLOAT_EQ(music.layers[1].from, 5);
    EXPECT_FLOAT_EQ(music.layers[1].volume, 0.6f);

    const auto& snapshot = bank->events[2];
    EXPECT_TRUE(snapshot.snapshot);
    EXPECT_TRUE(snapshot.layers.empty());
    ASSERT_EQ(snapshot.parameters.size(), 1u);
    ASSERT_EQ(snapshot.parameters[0].buses.size(), 1u);
    EXPECT_EQ(snapshot.parameters[0].buses[0].bus, "bus:/OrrinBus");
    // Halfway from 0.6 to 1 is 0.8.
    EXPECT_FLOAT_EQ(snapshot.parameters[0].buses[0].curve.At(0.5f), 0.8f);
}

// Every fault must make ParseBank return nothing and log one line, so reading ends with the first
// fault found and does not pile up follow-on errors.
TEST(Bank, AMalformedBankIsOneErrorLineWithItsFileAndLine) {
    struct Case {
        const char* fault;
        std::string text;
        int line;
    };
    const auto event = [](std::string attributes, std::string inside = R"(<Sound file="sounds/a.ogg"/>)") {
        return "<Bank>\n<Event path=\"event:/A\" " + attributes + ">\n" + inside + "\n</Event>\n</Bank>";
    };
    const std::vector<Case> cases = {
        {"broken XML", "<Bank>\n<Event path=\"event:/A\">\n</Bank>", 3},
        {"another root", "<Banks/>", 1},
        {"unknown element", "<Bank>\n\n<Sound file=\"sounds/a.ogg\"/>\n</Bank>", 3},
        {"unknown attribute", event("maxInstance=\"2\""), 2},
        {"number with a tail", event("volume=\"0.8x\""), 2},
        {"comma in a number", event("volume=\"0,8\""), 2},
        {"pitch of zero", event("pitch=\"0\""), 2},
        {"range from high to low", event("pitch=\"1.2 0.8\""), 2},
        {"flag that is not a boolean", event("loop=\"yes\""), 2},
        {"fractional instance count", event("maxInstances=\"1.5\""), 2},
        {"distances the wrong way", event("minDistance=\"5\" maxDistance=\"2\""), 2},
        {"no sounds", event("", ""), 2},
        {"bus path", event("bus=\"MusicBus\""), 2},
        {"event path", "<Bank>\n<Event path=\"UI/Tap\"><Sound file=\"sounds/a.ogg\"/></Event>\n</Bank>", 2},
        {"file leaving the content", event("", R"(<Sound file="sounds/../../secret.ogg"/>)"), 3},
        {"absolute file", event("", R"(<Sound file="/etc/a.ogg"/>)"), 3},
        {"file that is not Ogg", event("", R"(<Sound file="sounds/a.wav"/>)"), 3},
        {"layer naming no parameter",
         event("", R"(<Layer parameter="X" from="0" to="1"><Sound file="sounds/a.ogg"/></Layer>)"), 3},
        {"curve going back",
         event("", R"(<Parameter name="X"><Volume curve="1:1 0:0"/></Parameter><Sound file="sounds/a.ogg"/>)"), 3},
        {"default outside its range", event("", R"(<Parameter name="X" default="2"/><Sound file="sounds/a.ogg"/>)"), 3},
        {"snapshot with a sound",
         "<Bank>\n<Snapshot path=\"snapshot:/S\">\n<Sound file=\"sounds/a.ogg\"/>\n</Snapshot>\n</Bank>", 3},
        {"same path twice",
         "<Bank>\n<Event path=\"event:/A\"><Sound file=\"sounds/a.ogg\"/></Event>\n"
         "<Event path=\"event:/A\"><Sound file=\"sounds/a.ogg\"/></Event>\n</Bank>",
         3},
    };
    for (const auto& [fault, text, line] : cases) {
        // A new watch for every case keeps the lines of one fault out of the next one's count.
        LogWatch log;
        EXPECT_FALSE(ParseBank(text, "sounds/banks/Bad.xml")) << fault;
        // This stops the test instead of going on, because the next check reads the first line and
        // there may be none.
        ASSERT_EQ(log.lines.size(), 1u) << fault;
        // The colon and space after the number make the match exact: an expected 3 does not pass
        // for a 30.
        EXPECT_TRUE(log.lines[0].starts_with("sounds/banks/Bad.xml:" + std::to_string(line) + ": "))
            << fault << ": " << log.lines[0];
    }
}

} // namespace
} // namespace engine
