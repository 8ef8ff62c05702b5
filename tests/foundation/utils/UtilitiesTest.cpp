/*
 * Pins down the results of the shared helpers, from time conversion, countdown texts and parsing
 * to XML reading, random choice, collections, scene nodes, web status lines and files. Most tests
 * compare calls with literal results or run a table of cases through one or more helpers, and the
 * XML tests share a fixture that parses one document anew for each test. Some tests touch state of
 * the whole process: the TZ variable, the engine's shared random generator, the node list pool and
 * the mounted content. Those steps depend on their order, such as seeding before drawing or
 * mounting before reading. Where a helper reports trouble by logging, a LogWatch collects the
 * messages and Take hands them over.
 */
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <numeric>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/Euler.h"
#include "engine/scene/Node.h"
#include "engine/system/Device.h"
#include "engine/system/Http.h"
#include "engine/system/Resources.h"
#include "foundation/utils/ListPool.h"
#include "foundation/utils/LogWatch.h"
#include "foundation/utils/OrderedSet.h"
#include "foundation/utils/Utilities.h"

namespace Harrowfen::Utils {

// The nonzero values are single bits, so moods can be combined: SAD with ANGRY is 2 | 4 = 6, a
// value that has no name of its own.
enum class Mood { NONE = 0, HAPPY = 1, SAD = 2, ANGRY = 4 };
ENGINE_ENUM(Mood, NONE, HAPPY, SAD, ANGRY)

namespace {

using engine::LogLevel;
using testing::LogWatch;

// A tick is 100 nanoseconds: a millisecond has 10'000 of them and a second 10'000'000.
constexpr std::int64_t SECOND = DateTime::TICKS_PER_SECOND;

// Takes ticks counted from 1970, negative for earlier instants, and shifts them to the DateTime
// count, which starts at year 1.
DateTime SinceEpoch(std::int64_t ticks) {
    return {DateTime::UNIX_EPOCH_TICKS + ticks, DateTimeKind::UTC};
}

TEST(UnixTime, TimestampsFloorToWholeSeconds) {
    // This is 0.999 s after the epoch, so rounding to nearest would wrongly give 1.
    EXPECT_EQ(Utilities::ToUnixTimestamp(SinceEpoch(9'990'000)), 0);
    // Half a second before the epoch belongs to second -1; plain integer division would cut it to
    // 0. The next case shows that an exact second is not pushed down further.
    EXPECT_EQ(Utilities::ToUnixTimestamp(SinceEpoch(-SECOND / 2)), -1);
    EXPECT_EQ(Utilities::ToUnixTimestamp(SinceEpoch(-SECOND)), -1);
    EXPECT_EQ(Utilities::ToUnixTimestamp(SinceEpoch(1'700'000'000 * SECOND + 1)), 1'700'000'000);
    EXPECT_EQ(Utilities::ToUnixTimestampInt(SinceEpoch(86'400 * SECOND)), 86'400);
    // Far beyond 2038 the 32-bit form holds at its top instead of wrapping into the past.
    EXPECT_EQ(Utilities::ToUnixTimestampInt({DateTime::MAX_TICKS, DateTimeKind::UTC}),
              std::numeric_limits<std::int32_t>::max());
    // Tick 0 is the start of year 1, so the result is the whole distance to 1970 in seconds, far
    // outside 32 bits.
    EXPECT_EQ(Utilities::ToUnixTimestamp({0, DateTimeKind::UTC}), -62'135'596'800);
}

TEST(UnixTime, LocalTimesAreTheSameInstantAsTheirUtc) {
    // A zone with summer time, so that the offset depends on the date.
    const char* zone = std::getenv("TZ");
    // The text is copied before setenv runs, because changing the environment may invalidate the
    // pointer that getenv returned.
    const std::string previous = zone ? zone : "";
    setenv("TZ", "Europe/Paris", 1);
    // The C library takes over the new zone here; changing the variable alone need not affect
    // later local time conversions.
    tzset();
    const std::int64_t winter = 1'704'067'200; // 2024-01-01 00:00 UTC, 01:00 in Paris
    const std::int64_t summer = 1'719'792'000; // 2024-07-01 00:00 UTC, 02:00 in Paris
    for (const std::int64_t seconds : {winter, summer, winter + 1}) {
        const DateTime utc = SinceEpoch(seconds * SECOND);
        const std::int64_t offset = engine::UtcOffsetSeconds(seconds);
        // A local DateTime holds wall clock ticks, so the offset is added: 3600 s for the winter
        // instant and 7200 s for the summer one. The conversion has to subtract the same offset to
        // come back to the instant.
        const DateTime local{utc.ticks + offset * SECOND, DateTimeKind::LOCAL};
        EXPECT_EQ(Utilities::ToUnixTimestamp(local), seconds);
        EXPECT_EQ(Utilities::ToUnixTimestamp(utc), seconds);
    }
    // Paris was one hour ahead of UTC in January 1970, so 01:00 local time there is the epoch
    // itself.
    EXPECT_EQ(Utilities::ToUnixTimestamp({DateTime::UNIX_EPOCH_TICKS + 3600 * SECOND, DateTimeKind::LOCAL}), 0);
    // The zone belongs to the whole process and would leak into later tests. The checks above are
    // EXPECT and not ASSERT, so a failure still reaches this restoring step. A variable that was
    // absent is removed again, not left behind with a text.
    if (zone)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(UnixTime, TimestampsComeBackAsUtcToTheMillisecond) {
    EXPECT_EQ(Utilities::FromUnixTimestamp(0), SinceEpoch(0));
    // 90.25 s is 90'250 ms, and each millisecond is 10'000 ticks.
    EXPECT_EQ(Utilities::FromUnixTimestamp(90.25), SinceEpoch(90'250 * 10'000));
    // Fractions are rounded to the nearest millisecond: -0.4 ms becomes 0, and 1000.6 ms in the
    // next case becomes 1001.
    EXPECT_EQ(Utilities::FromUnixTimestamp(-0.0004), SinceEpoch(0));
    EXPECT_EQ(Utilities::FromUnixTimestamp(1.0006), SinceEpoch(1'001 * 10'000));
    EXPECT_EQ(Utilities::FromUnixTimestampInt(-86'400), SinceEpoch(-86'400 * SECOND));
    EXPECT_EQ(Utilities::FromUnixTimestamp(1'700'000'000).kind, DateTimeKind::UTC);
    for (const std::int32_t seconds : {0, 1, -1, 1'234'567'890})
        EXPECT_EQ(Utilities::ToUnixTimestampInt(Utilities::FromUnixTimestampInt(seconds)), seconds);
    // Before year 1 and after year 9999 there are no dates: the nearest one is given.
    EXPECT_EQ(Utilities::FromUnixTimestamp(-1e18).ticks, 0);
    // The upper end is checked as a span, not as one value: the result may lie up to a second
    // below MAX_TICKS but never above it.
    EXPECT_LE(Utilities::FromUnixTimestamp(1e18).ticks, DateTime::MAX_TICKS);
    EXPECT_GT(Utilities::FromUnixTimestamp(1e18).ticks, DateTime::MAX_TICKS - SECOND);
    // NaN has no nearest date, so it gives the epoch.
    EXPECT_EQ(Utilities::FromUnixTimestamp(std::nan("")), SinceEpoch(0));
}

// The three formats differ in what they drop. The spaced text keeps zero seconds at 600 but shows
// none at 660. The compact one leaves out zero minutes and seconds yet keeps zero hours, as in
// "2d0h". The short one gives just the largest unit, with a colon unless that unit is seconds.
TEST(Countdown, TextsShowTheTwoLargestUnits) {
    const struct {
        float seconds;
        const char* text;
        const char* compact;
        const char* shortText;
    } cases[] = {
        {600, "10m 0s", "10m", "10:"},
        {601, "10m 1s", "10m1s", "10:"},
        {660, "11m", "11m", "11:"},
        {0, "0s", "0s", "0"},
        {59, "59s", "59s", "59"},
        {86'400 + 3'600 + 60 + 1, "1d 1h", "1d1h", "1:"},
        {59.9996f, "1m 0s", "1m", "1:"},
        {5 * 3'600 + 120 + 7, "5h 2m", "5h2m", "5:"},
        {3 * 3'600 + 30, "3h 0m", "3h", "3:"},
        {2 * 86'400 + 59, "2d 0h", "2d0h", "2:"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Utilities::SpanToTime(row.seconds), row.text) << row.seconds;
        // The span is rounded to milliseconds as a double before it becomes ticks: 59.9996 s turns
        // into 60'000 ms, so the row expects a full minute. SpanToTime gets the raw float and has
        // to reach the same minute by itself.
        const TimeSpan span(std::llround(static_cast<double>(row.seconds) * 1000) * 10'000);
        EXPECT_EQ(Utilities::SpanToTimeStatic(span), row.compact) << row.seconds;
        EXPECT_EQ(Utilities::SpanToTimeShort(span), row.shortText) << row.seconds;
    }
    // Infinity must still end in a printable text. Just the last letter is checked, which shows
    // days and hours as the two units without fixing the amount.
    EXPECT_EQ(Utilities::SpanToTime(std::numeric_limits<float>::infinity()).back(), 'h');
    EXPECT_EQ(Utilities::SpanToTime(std::nanf("")), "0s");
}

// Both ends belong to the range, so its width is max - min + 1. For 0 to 4 the width is 5: 12
// becomes 12 - 10 = 2, and -11 becomes -11 + 15 = 4. The rows with the 32-bit limits need wider
// arithmetic: the full range is 2^32 values wide, and the largest value minus -2 already leaves 32
// bits.
TEST(Wrap, ValuesComeBackIntoTheClosedRange) {
    const struct {
        std::int32_t value, min, max, expected;
    } cases[] = {
        {5, 0, 4, 0},
        {-1, 0, 4, 4},
        {12, 0, 4, 2},
        {4, 0, 4, 4},
        {-11, 0, 4, 4},
        {7, 3, 3, 3},
        {std::numeric_limits<std::int32_t>::min(), 0, 0, 0},
        {std::numeric_limits<std::int32_t>::max(), -2, 2, 2},
        {9, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 9},
    };
    LogWatch log;
    for (const auto& row : cases)
        EXPECT_EQ(Utilities::Wrap(row.value, row.min, row.max), row.expected) << row.value << " " << row.min;
    // No valid range may warn, not even one with a single value or the full width.
    EXPECT_TRUE(log.Take().empty());
    // With min above max there is nothing to wrap into, so the value comes back unchanged and a
    // warning is logged.
    EXPECT_EQ(Utilities::Wrap(17, 4, 0), 17);
    EXPECT_EQ(log.Take(LogLevel::WARNING), std::vector<std::string>{"Illegal min max values"});
}

// The default is -1, so a -1 in the table means the text was refused. Spaces around the number and
// a leading plus are accepted, but not a space after the sign, a comma or trailing letters.
// 2147483648 is one too many for 32 bits yet exact as a float, while 1e40 is beyond the range of
// float and gives the default.
TEST(TextParsers, NumbersAreTheWholeTextWithAPointOrTheDefault) {
    const struct {
        const char* text;
        std::int32_t integer;
        float number;
    } cases[] = {
        {"12", 12, 12},
        {" 7 ", 7, 7},
        {"+3", 3, 3},
        {"-4", -4, -4},
        {"1.5", -1, 1.5f},
        {"1,5", -1, -1},
        {"2147483648", -1, 2147483648.0f},
        {"0x10", -1, -1},
        {"12abc", -1, -1},
        {"", -1, -1},
        {"1e3", -1, 1000},
        {"1e40", -1, -1},
        {"- 5", -1, -1},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(Utilities::ToInt(row.text, -1), row.integer) << row.text;
        EXPECT_EQ(Utilities::ToFloat(row.text, -1), row.number) << row.text;
    }
    EXPECT_TRUE(Utilities::ToBool("True", false));
    // A text that is present but not "true" in some case is false, even when the default is true.
    // The default counts just for empty text, and a trailing space already spoils the match.
    EXPECT_FALSE(Utilities::ToBool("yes", true));
    EXPECT_FALSE(Utilities::ToBool("TRUE ", true));
    EXPECT_TRUE(Utilities::ToBool("", true));
}

// Empty text gives the default, but text with too few parts or an unreadable one throws
// FormatError, so a damaged vector cannot pass for a missing one.
TEST(TextParsers, VectorsNeedEveryPartAndIgnoreExtraOnes) {
    EXPECT_EQ(Utilities::ToVector3("1, 2.5,-3", {}), glm::vec3(1, 2.5f, -3));
    EXPECT_EQ(Utilities::ToVector3("1,2,3,4", {}), glm::vec3(1, 2, 3));
    EXPECT_EQ(Utilities::ToVector3("", glm::vec3(9)), glm::vec3(9));
    EXPECT_EQ(Utilities::ToVector2("4,5", {}), glm::vec2(4, 5));
    EXPECT_EQ(Utilities::ToVector4("1,2,3,4", {}), glm::vec4(1, 2, 3, 4));
    EXPECT_THROW(Utilities::ToVector3("1,2", {}), FormatError);
    EXPECT_THROW(Utilities::ToVector3("1,x,3", {}), FormatError);
    EXPECT_THROW(Utilities::ToVector3("1;2;3", {}), FormatError);
    EXPECT_THROW(Utilities::ToVector4("1,2,3", {}), FormatError);
    const glm::quat turned = Utilities::ToQuaternion("0,90,0", {});
    const glm::quat expected = engine::QuatFromEuler({0, 90, 0});
    // A quaternion and its negative are the same rotation, so the absolute dot product is compared
    // with 1 instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(turned, expected)), 1, 1e-6);
}

// Parses the document anew for each test, so the test that changes attributes cannot disturb the
// others.
class XmlReaders : public ::testing::Test {
protected:
    XmlReaders() {
        // With its default options the parser leaves comments out of the tree, so the first child
        // of Note is the text "first".
        EXPECT_TRUE(document.load_string(R"(
            <Quest id="farm" empty="" count="12" bad="x" speed="2.5" done="True" spaced="true " no="yes"
                   at="1,2,3" turn="0,0,90" short="1,2" color="#80FF0000" rgb="#FF0000" nothex="#80GG0000"
                   mood="happy" moods="Sad, ANGRY" number="2" odd="7" wrong="HAPPY,JOLLY">
              <Title>  The <b>old</b> farm
              </Title>
              <Note><!-- a comment -->first<b>bold</b>second</Note>
              <Empty/>
            </Quest>)"));
        quest = document.child("Quest");
    }
    // A name that is not there gives an empty handle, which is how the tests stand for a missing
    // attribute.
    pugi::xml_attribute Attribute(const char* name) const { return quest.attribute(name); }

    pugi::xml_document document;
    // This is a handle into the document's tree and owns nothing, so it must not be used after the
    // document is gone.
    pugi::xml_node quest;
};

TEST_F(XmlReaders, TextsAndNumbersFallBackOnTheDefault) {
    // The type of the default selects which reader runs. For texts and numbers, an empty attribute
    // counts as missing, and an unreadable number gives the default as well.
    EXPECT_EQ(Utilities::GetValue(Attribute("id"), ""), "farm");
    EXPECT_EQ(Utilities::GetValue(Attribute("empty"), "none"), "none");
    EXPECT_EQ(Utilities::GetValue(Attribute("missing"), std::string("none")), "none");
    EXPECT_EQ(Utilities::GetValue(Attribute("count"), 0), 12);
    EXPECT_EQ(Utilities::GetValue(Attribute("bad"), 5), 5);
    EXPECT_EQ(Utilities::GetValue(Attribute("missing"), 5), 5);
    EXPECT_EQ(Utilities::GetValue(Attribute("speed"), 1.0f), 2.5f);
    EXPECT_EQ(Utilities::GetValue(Attribute("empty"), 1.0f), 1.0f);
}

TEST_F(XmlReaders, FlagsAreTrueOnlyForTrueInAnyCase) {
    EXPECT_TRUE(Utilities::GetValue(Attribute("done"), false));
    EXPECT_FALSE(Utilities::GetValue(Attribute("spaced"), true));
    EXPECT_FALSE(Utilities::GetValue(Attribute("no"), true));
    EXPECT_FALSE(Utilities::GetValue(Attribute("empty"), true)); // present but empty is false
    // Only a missing attribute gives the default here, unlike the text and number readers, which
    // also fall back on it for an empty one.
    EXPECT_TRUE(Utilities::GetValue(Attribute("missing"), true));
}

TEST_F(XmlReaders, VectorsRotationsAndColours) {
    EXPECT_EQ(Utilities::GetValue(Attribute("at"), glm::vec3(0)), glm::vec3(1, 2, 3));
    EXPECT_EQ(Utilities::GetValue(Attribute("empty"), glm::vec3(7)), glm::vec3(7));
    // The two parts of "1,2" are enough for a vec2, while the same text read as a vec3 throws.
    EXPECT_EQ(Utilities::GetValue(Attribute("short"), glm::vec2(0)), glm::vec2(1, 2));
    EXPECT_THROW(Utilities::GetValue(Attribute("short"), glm::vec3(0)), FormatError);
    EXPECT_NEAR(std::abs(glm::dot(Utilities::GetValue(Attribute("turn"), glm::quat(1, 0, 0, 0)),
                                  engine::QuatFromEuler({0, 0, 90}))),
                1, 1e-6);
    EXPECT_EQ(Utilities::GetValue(Attribute("missing"), glm::quat(1, 0, 0, 0)), glm::quat(1, 0, 0, 0));

    const engine::Color fallback{0.5f, 0.5f, 0.5f, 0.5f};
    // The eight digits start with alpha: 80 is 128 / 255, followed by FF for red and 00 for green
    // and blue.
    EXPECT_EQ(Utilities::GetValue(Attribute("color"), fallback), (engine::Color{1, 0, 0, 128 / 255.0f}));
    // Six digits without alpha are not taken as an opaque colour; the fallback is returned. Eight
    // characters that are not all hex digits throw instead.
    EXPECT_EQ(Utilities::GetValue(Attribute("rgb"), fallback), fallback);
    EXPECT_THROW(Utilities::GetValue(Attribute("nothex"), fallback), FormatError);
}

TEST_F(XmlReaders, ElementTextIsGatheredOrTakenFromTheFirstTextChild) {
    // Text is gathered through the nested b element, and the outer spaces and line break are
    // trimmed.
    EXPECT_EQ(Utilities::GetValueNode(quest.child("Title"), "none"), "The old farm");
    EXPECT_EQ(Utilities::GetValueNode(quest.child("Missing"), "none"), "none");
    // An element that exists but holds no text gives an empty result, not the default.
    // GetValueText decides the other way for the same element.
    EXPECT_EQ(Utilities::GetValueNode(quest.child("Empty"), "none"), "");
    // Only the first text child counts, so neither the nested "bold" nor "second" is added.
    EXPECT_EQ(Utilities::GetValueText(quest.child("Note"), "none"), "first");
    EXPECT_EQ(Utilities::GetValueText(quest.child("Empty"), "none"), "none");
}

TEST_F(XmlReaders, EnumerationsByNameNumberOrFlags) {
    EXPECT_EQ(Utilities::GetEnum(Attribute("mood"), Mood::NONE), Mood::HAPPY);
    // The names match without regard to case and their bits are joined: 2 | 4 = 6.
    EXPECT_EQ(Utilities::GetEnum(Attribute("moods"), Mood::NONE), static_cast<Mood>(6));
    EXPECT_EQ(Utilities::GetEnum(Attribute("number"), Mood::NONE), Mood::SAD);
    // One unknown name spoils the whole list; HAPPY is not kept on its own.
    EXPECT_EQ(Utilities::GetEnum(Attribute("wrong"), Mood::NONE), Mood::NONE);
    EXPECT_EQ(Utilities::GetEnum(Attribute("empty"), Mood::ANGRY), Mood::ANGRY);
    EXPECT_EQ(Utilities::GetEnum(Attribute("missing"), Mood::ANGRY), Mood::ANGRY);
    // GetValueEnum has no default to return, so unreadable or missing text throws. A number needs
    // no enumerator of its own: 7 is 1 | 2 | 4.
    EXPECT_EQ(Utilities::GetValueEnum<Mood>(Attribute("odd")), static_cast<Mood>(7));
    EXPECT_THROW(Utilities::GetValueEnum<Mood>(Attribute("mood")), FormatError); // names keep their case here
    EXPECT_THROW(Utilities::GetValueEnum<Mood>(Attribute("missing")), FormatError);
}

// A text replaces or creates the attribute, with a new one placed last, and nullopt removes it. An
// empty node is ignored without failing.
TEST_F(XmlReaders, AttributesAreReplacedOrRemoved) {
    Utilities::SetAttribute(quest, "id", "barn");
    Utilities::SetAttribute(quest, "count", std::nullopt);
    Utilities::SetAttribute(quest, "fresh", "1");
    Utilities::SetAttribute(pugi::xml_node(), "id", "ignored");
    EXPECT_STREQ(quest.attribute("id").value(), "barn");
    EXPECT_FALSE(quest.attribute("count"));
    EXPECT_STREQ(quest.last_attribute().name(), "fresh");
}

TEST(RandomChoice, DrawsComeFromTheEngineAndEmptyListsDrawNothing) {
    // The first draw after this seed is noted, then the generator is set back. If an empty list
    // used up a number, the draw after the two calls would differ.
    engine::SharedRandom().Seed(11);
    const int first = engine::SharedRandom().Range(0, 1000);
    engine::SharedRandom().Seed(11);
    EXPECT_EQ(Utilities::GetRandom(std::vector<int>{}), 0);
    EXPECT_EQ(Utilities::GetRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(engine::SharedRandom().Range(0, 1000), first); // nothing was drawn for the empty lists

    std::vector<int> list(20);
    std::iota(list.begin(), list.end(), 0);
    // Seeding alike before both shuffles has to give the same order, which ties Shuffle to the
    // engine's generator.
    engine::SharedRandom().Seed(3);
    auto shuffled = list;
    Utilities::Shuffle(shuffled);
    engine::SharedRandom().Seed(3);
    auto again = list;
    Utilities::Shuffle(again);
    EXPECT_EQ(shuffled, again);
    EXPECT_NE(shuffled, list);
    // Sorting brings back the starting list, so the shuffle neither lost nor doubled an element.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, list);

    std::vector<int> none, one{5};
    Utilities::Shuffle(none);
    Utilities::Shuffle(one);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{5});

    // With 400 draws, missing one of four moods or three numbers by chance is practically
    // impossible.
    std::map<Mood, int> seen;
    std::map<int, int> picked;
    for (int i = 0; i < 400; ++i) {
        ++seen[Utilities::GetRandomEnum<Mood>()];
        ++picked[Utilities::GetRandom(std::vector<int>{1, 2, 3})];
    }
    EXPECT_EQ(seen.size(), 4u);
    // 3 lies between the declared values but has no name, so the draw must pick from the listed
    // values and not from the numbers 0 to 4.
    EXPECT_EQ(seen.count(static_cast<Mood>(3)), 0u);
    EXPECT_EQ(picked.size(), 3u);
}

TEST(Collections, SetsAreSearchedInTheOrderTheyWereFilled) {
    OrderedSet<int> set;
    // The second 4 is ignored and the first keeps its place, so removing 7 leaves 9, 4, 2.
    for (const int value : {9, 4, 7, 4, 2}) set.Add(value);
    set.Remove(7);
    EXPECT_EQ(Utilities::ToArray(set), (std::vector<int>{9, 4, 2}));
    // Both 4 and 2 are even; 4 wins because it was added earlier. Without a match the result is a
    // default value, 0 for int.
    EXPECT_EQ(Utilities::Find(set, [](int v) { return v % 2 == 0; }), 4);
    EXPECT_EQ(Utilities::Find(set, [](int v) { return v > 100; }), 0);
    // A value that was removed and added again goes to the end, not to its old place.
    set.Add(7);
    EXPECT_EQ(Utilities::ToArray(set), (std::vector<int>{9, 4, 2, 7}));
}

TEST(Collections, MatricesTurnByQuarters) {
    const std::vector<std::vector<int>> matrix = {{1, 2, 3}, {4, 5, 6}};
    const auto once = Utilities::RotateMatrix(matrix, 1);
    // One turn is counterclockwise: the last column, 3 and 6, becomes the first row, and a 2 by 3
    // matrix becomes 3 by 2.
    EXPECT_EQ(once, (std::vector<std::vector<int>>{{3, 6}, {2, 5}, {1, 4}}));
    EXPECT_EQ(Utilities::RotateMatrix(matrix, 3), (std::vector<std::vector<int>>{{4, 1}, {5, 2}, {6, 3}}));
    EXPECT_EQ(Utilities::RotateMatrix(matrix, 2), (std::vector<std::vector<int>>{{6, 5, 4}, {3, 2, 1}}));
    EXPECT_EQ(Utilities::RotateMatrix(once, 3), matrix);
    EXPECT_EQ(Utilities::RotateMatrix(Utilities::RotateMatrix(matrix, 2), 2), matrix);
    // Turns count modulo 4, so 4 changes nothing and -1 equals 3, a single clockwise turn.
    EXPECT_EQ(Utilities::RotateMatrix(matrix, 4), matrix);
    EXPECT_EQ(Utilities::RotateMatrix(matrix, -1), Utilities::RotateMatrix(matrix, 3));
    EXPECT_TRUE(Utilities::RotateMatrix(std::vector<std::vector<int>>{}, 1).empty());
    // Rows of unequal length have no rectangular result, so they are refused.
    EXPECT_THROW(Utilities::RotateMatrix(std::vector<std::vector<int>>{{1, 2}, {3}}, 1), std::invalid_argument);
}

TEST(Texts, ColoursDigestsAndAmounts) {
    // GetColor reads alpha from the highest byte, whereas GetColor32 below reads it from the
    // lowest, after red, green and blue.
    EXPECT_EQ(Utilities::GetColor(0xFF3366CCu), (engine::Color{0x33 / 255.0f, 0x66 / 255.0f, 0xCC / 255.0f, 1}));
    EXPECT_EQ(Utilities::GetColor32(0x3366CC80u),
              (engine::Color{0x33 / 255.0f, 0x66 / 255.0f, 0xCC / 255.0f, 0x80 / 255.0f}));
    EXPECT_EQ(Utilities::MD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utilities::MD5("https://brindlemoor.example/a.png"), Utilities::MD5("https://brindlemoor.example/a.png"));
    EXPECT_EQ(Utilities::MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");

    // Digits are grouped in threes from the right with at most two gaps, so a thousand million
    // starts with "1000". The smallest 32-bit value is included because its positive counterpart
    // does not fit in 32 bits.
    const struct {
        std::int32_t amount;
        const char* text;
    } amounts[] = {
        {0, "0"},
        {950, "950"},
        {1234, "1 234"},
        {100000, "100 000"},
        {1234567, "1 234 567"},
        {12345678, "12 345 678"},
        {1'000'000'000, "1000 000 000"},
        {-1234, "-1 234"},
        {std::numeric_limits<std::int32_t>::min(), "-2147 483 648"},
    };
    for (const auto& row : amounts) EXPECT_EQ(Utilities::ToResourceValue(row.amount), row.text) << row.amount;

    const int answer = 42;
    EXPECT_EQ(Utilities::ToString(&answer), "42");
    EXPECT_EQ(Utilities::ToString(static_cast<const int*>(nullptr)), "");
}

TEST(Geometry, VectorsAndBillboards) {
    EXPECT_TRUE(Utilities::IsValid({1, -2, 3}));
    EXPECT_FALSE(Utilities::IsValid({1, std::nanf(""), 3}));
    EXPECT_FALSE(Utilities::IsValid({std::numeric_limits<float>::infinity(), 0, 0}));
    EXPECT_EQ(Utilities::Abs({-1, 2}), glm::vec2(1, 2));
    EXPECT_EQ(Utilities::DividedBy({6, -8}, {3, 2}), glm::vec2(2, -4));
    const glm::quat billboard = Utilities::RotateBillboardToCameraPlane(engine::QuatFromEuler({30, 120, 10}),
                                                                        engine::QuatFromEuler({20, 45, 70}));
    // The result takes its x angle from the second rotation (20) and its y angle from the first
    // (120), and z is 0, so neither roll is carried over.
    EXPECT_NEAR(std::abs(glm::dot(billboard, engine::QuatFromEuler({20, 120, 0}))), 1, 1e-5);
}

TEST(SceneNames, PathsAndLayersFollowTheTree) {
    engine::Node root("World");
    engine::Node& camp = root.AddChild("Camp");
    engine::Node& tent = camp.AddChild("Tent");
    camp.AddChild("Fire").SetActive(false);
    EXPECT_EQ(Utilities::GetHierarchyPath(root), "World");
    EXPECT_EQ(Utilities::GetHierarchyPath(tent), "World/Camp/Tent");

    struct Marker : engine::Component {};
    const auto& marker = camp.AddComponent<Marker>();
    // The component only leads to its node. Without the last flag just that node changes, and with
    // it the nodes below follow, but never the parent.
    Utilities::SetLayer(&marker, 5, false);
    EXPECT_EQ(camp.Layer(), 5);
    EXPECT_EQ(tent.Layer(), 0);
    Utilities::SetLayer(&marker, 7, true);
    EXPECT_EQ(camp.Layer(), 7);
    EXPECT_EQ(tent.Layer(), 7);
    EXPECT_EQ(camp.FindChild("Fire")->Layer(), 7); // inactive nodes too
    EXPECT_EQ(root.Layer(), 0);
    // A null component is ignored; the cast is there to give the null pointer a type.
    Utilities::SetLayer(static_cast<const engine::Component*>(nullptr), 3, true);

    // The recursive walk borrows its list and gives it back empty.
    std::vector<engine::Node*>& list = ListPool<engine::Node*>::Get();
    EXPECT_TRUE(list.empty());
    ListPool<engine::Node*>::Release(&list);
}

TEST(WebResponses, StatusLinesGiveTheirCode) {
    LogWatch log;
    // The code is the second of three parts separated by spaces. A line with just two parts, or
    // with a second part that is no number, logs an error and gives 0.
    EXPECT_EQ(Utilities::ParseResponseCode("HTTP/1.1 404 Not Found"), 404);
    EXPECT_EQ(Utilities::ParseResponseCode("HTTP/1.1 200 OK"), 200);
    EXPECT_TRUE(log.Take().empty());
    EXPECT_EQ(Utilities::ParseResponseCode("HTTP/1.1 200"), 0);
    EXPECT_EQ(Utilities::ParseResponseCode("HTTP/1.1 OK fine"), 0);
    EXPECT_EQ(log.Take(LogLevel::ERROR),
              (std::vector<std::string>{"invalid response status: HTTP/1.1 200", "invalid response code: OK"}));
    EXPECT_EQ(Utilities::GetResponseCode(engine::HttpResponse{.status = 503}), 503);
    EXPECT_EQ(Utilities::GetResponseCode(engine::HttpResponse{.error = "timed out"}), 0);
    // Just one message is left, so Take also clears what it returns, and the 503 response logged
    // no error.
    EXPECT_EQ(log.Take(LogLevel::ERROR), std::vector<std::string>{"no response headers."});
}

TEST(Files, TextFilesAreReplacedWholeAndTheVersionIsShipped) {
    // The process id in the name keeps test runs that happen at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / fmt::format("utilities-{}", ::getpid());
    std::filesystem::create_directories(folder / "content");
    const auto read = [](const std::filesystem::path& path) {
        std::ifstream stream(path);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    };
    const auto file = folder / "notes.txt";
    EXPECT_TRUE(Utilities::WriteTextFile(file, "first"));
    EXPECT_TRUE(Utilities::WriteTextFile(file, "second"));
    // The second call replaces the first text instead of adding to it, and a line end is written
    // after the text.
    EXPECT_EQ(read(file), "second\n");

    {
        // The inner block closes the stream, so the text is on disk before the version is read.
        std::ofstream version(folder / "content" / "version");
        version << "1.4.2";
    }
    // ReadVersion finds the file through the mounted content, so the test stops here if mounting
    // fails, and the folder is deleted only after the read.
    ASSERT_TRUE(engine::resources::MountContent((folder / "content").string()));
    EXPECT_EQ(Utilities::ReadVersion(), "1.4.2");
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace Harrowfen::Utils
