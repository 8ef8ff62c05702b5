/*
 * Checks an audio emitter by what can be heard: each test makes one from a template, plays it, and
 * measures the loudness of the next mixed frame. The bank offers a looping positional hum whose
 * volume follows a parameter, and a one-shot tone. The fixture mixes into memory on a simulated
 * clock, so levels can be compared with the known level of the sample.
 */
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "engine/audio/AudioEmitter.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

using testing::TONE_LEVEL;

// The sample's level is about 0.354, so its half (0.177) and its quarter (0.088) lie well outside
// each other's tolerance.
constexpr float LEVEL_TOLERANCE = 0.02f;

constexpr std::string_view BANK = R"(<Bank>
  <Event path="event:/Hum" space="3d" minDistance="1" maxDistance="11" loop="true">
    <Parameter name="Level"><Volume curve="0:0 1:1"/></Parameter>
    <Sound file="sounds/sample/tone.ogg"/>
  </Event>
  <Event path="event:/Tone"><Sound file="sounds/sample/tone.ogg"/></Event>
</Bank>)";

class AudioEmitterTest : public testing::AudioFixture {
protected:
    AudioEmitterTest() {
        // Loading a bank goes through the audio system, so that has to be open first.
        Open();
        LoadBank("Emitters", BANK);
    }

    /// A node made from a template holding one emitter with the given attributes.
    AudioEmitter& Make(const std::string& attributes, const std::string& inside = "") {
        Write("templates/Humming.xml", "<Template name=\"Humming\">\n<AudioEmitter " + attributes + ">" + inside +
                                           "</AudioEmitter>\n</Template>");
        // Every call writes the same template file with other attributes. Without this, a template
        // read earlier could be used again in place of the new text.
        Content::ForgetTemplates();
        Node* node = Scenes::InstantiateTemplate("Humming", &scene.AddRoot("Holder"));
        EXPECT_TRUE(node);
        EXPECT_EQ(TakeProblems(), std::vector<std::string>{});
        return *node->GetComponent<AudioEmitter>();
    }

    Scene& scene = Scenes::Create("Emitters");
};

TEST_F(AudioEmitterTest, PlaysOnEnableFromItsNodeAndStopsOnDisable) {
    auto& emitter =
        Make(R"(event="event:/Hum" playOnEnable="true")", R"(<parameters><P name="Level" value="1"/></parameters>)");
    EXPECT_TRUE(emitter.IsPlaying());
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);

    // At distance 6 the hum is half way between its minimum of 1 and its maximum of 11, which
    // halves the level. Lying fully to the side, it leaves the left channel silent.
    emitter.GetNode().SetPosition({6, 0, 0});
    const auto [left, right] = NextFrameLevels();
    EXPECT_NEAR(left, 0, LEVEL_TOLERANCE);
    EXPECT_NEAR(right, 0.5f * TONE_LEVEL, LEVEL_TOLERANCE);

    emitter.GetNode().SetActive(false);
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_EQ(NextFrameLevel(), 0);
    emitter.GetNode().SetActive(true);
    EXPECT_TRUE(emitter.IsPlaying());
}

TEST_F(AudioEmitterTest, ItsParametersReachThePlayingAndEveryLaterOne) {
    auto& emitter = Make(R"(event="event:/Hum")", R"(<parameters><P name="Level" value="0.5"/></parameters>)");
    EXPECT_FALSE(emitter.IsPlaying());
    emitter.Play();
    EXPECT_NEAR(NextFrameLevel(), 0.5f * TONE_LEVEL, LEVEL_TOLERANCE);
    emitter.SetParameter("Level", 0.25f);
    EXPECT_NEAR(NextFrameLevel(), 0.25f * TONE_LEVEL, LEVEL_TOLERANCE);
    emitter.Stop();
    emitter.Play();
    // The emitter keeps the value set while playing: a new start uses 0.25, not the template's
    // 0.5. The single entry checked below shows that the old value was replaced rather than joined
    // by a second one.
    EXPECT_NEAR(NextFrameLevel(), 0.25f * TONE_LEVEL, LEVEL_TOLERANCE);
    ASSERT_EQ(emitter.Parameters().size(), 1u);
    EXPECT_EQ(emitter.Parameters()[0].value, 0.25f);
}

// With stopOnDisable off, disabling leaves the hum playing, but a destroyed node must silence it
// in both cases. The emitter goes with its node, so only the mixed output is checked afterwards.
TEST_F(AudioEmitterTest, ADestroyedNodeStopsItsSoundEvenWhenDisablingWouldNot) {
    for (const bool stopOnDisable : {true, false}) {
        auto& emitter = Make(std::string(R"(event="event:/Hum" playOnEnable="true" stopOnDisable=")") +
                                 (stopOnDisable ? "true" : "false") + "\"",
                             R"(<parameters><P name="Level" value="1"/></parameters>)");
        emitter.SetEnabled(false);
        EXPECT_EQ(emitter.IsPlaying(), !stopOnDisable);
        emitter.SetEnabled(true);
        emitter.GetNode().Destroy();
        EXPECT_EQ(NextFrameLevel(), 0) << stopOnDisable;
    }
}

TEST_F(AudioEmitterTest, PlayingAgainLetsAOneShotRingOutButEndsALoop) {
    auto& tone = Make(R"(event="event:/Tone")");
    tone.Play();
    Steps(2);
    tone.Play();
    // Two tones, a tenth of a second apart, sound together.
    EXPECT_GT(NextFrameLevel(), 1.2f * TONE_LEVEL);
    // Stops only the latest tone. The first one is 0.15 s into its 0.5 s and is heard alone in the
    // next frame.
    tone.Stop();
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);

    auto& hum = Make(R"(event="event:/Hum")", R"(<parameters><P name="Level" value="1"/></parameters>)");
    hum.Play();
    hum.Play();
    // Half a second lets the remaining tone run out, so the measured level is the hum's alone. Two
    // hums started in the same frame would add up to twice that level.
    Steps(10);
    EXPECT_NEAR(NextFrameLevel(), TONE_LEVEL, LEVEL_TOLERANCE);
}

} // namespace
} // namespace engine
