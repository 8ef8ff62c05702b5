/*
 * Covers three separate helpers: the component that runs routines for static callers, a line
 * logger and an XML writer. The routine tests step a headless engine by hand and count how often
 * an endless routine has been resumed. They also read the captured log, since a refused start
 * reports an error while harmless calls must report none.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Routine.h"
#include "engine/scene/Scene.h"
#include "foundation/utils/CoroutineManager.h"
#include "foundation/utils/HarrowfenLogger.h"
#include "foundation/utils/LogWatch.h"
#include "foundation/utils/Utf8StringWriter.h"

namespace Harrowfen::Utils {
namespace {

using engine::LogLevel;

class CoroutineManagerTest : public ::testing::Test {
protected:
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step();
    }

    // Counts before it waits, so the value is one for the start plus one for each frame it is
    // resumed in. The counter is held by reference and must outlive the routine's last resumption.
    static engine::Routine Count(int& ticks) {
        while (true) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }

    testing::LogWatch log;
    engine::Engine engine{engine::EngineOptions{.headless = true, .fixedFrameSeconds = 0.1, .seed = 1}};
    engine::Scene scene{"World"};
};

TEST_F(CoroutineManagerTest, RoutinesRunOnTheLastRunnerAndEndWithIt) {
    auto& first = scene.AddRoot("First").AddComponent<CoroutineManager>();
    engine::Node& secondNode = scene.AddRoot("Second");
    auto& second = secondNode.AddComponent<CoroutineManager>();
    // The runner added last takes over as the instance.
    EXPECT_EQ(CoroutineManager::instance(), &second);
    EXPECT_NE(CoroutineManager::instance(), &first);

    int ticks = 0;
    engine::RoutineHandle handle = CoroutineManager::StartRoutine(Count(ticks));
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(ticks, 1); // up to its first wait at once
    Steps(2);
    EXPECT_EQ(ticks, 3);
    // The runner's node goes, and its routines with it; the instance stays, reading as gone.
    secondNode.Destroy();
    Steps(2);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(CoroutineManager::instance(), nullptr);

    // Without a live runner nothing starts.
    int unstarted = 0;
    // Calling Count only creates the coroutine; its body waits to be started. A refused start
    // therefore leaves the counter at 0.
    EXPECT_FALSE(CoroutineManager::StartRoutine(Count(unstarted)).IsRunning());
    EXPECT_EQ(unstarted, 0);
    EXPECT_EQ(log.Take(LogLevel::ERROR).size(), 1u);
}

TEST_F(CoroutineManagerTest, StoppingThroughAReferenceClearsIt) {
    scene.AddRoot("Runner").AddComponent<CoroutineManager>();
    // A routine around a null handle gives a handle that is not running, and it logs no error, as
    // the last check of the test confirms.
    EXPECT_FALSE(CoroutineManager::StartRoutine(engine::Routine(engine::Routine::Handle{})).IsRunning());

    int ticks = 0;
    engine::RoutineHandle handle = CoroutineManager::StartRoutine(Count(ticks));
    // Copies refer to the same running routine, so stopping it through one handle shows in the
    // other.
    const engine::RoutineHandle copy = handle;
    CoroutineManager::StopRoutine(handle);
    EXPECT_FALSE(copy.IsRunning());
    Steps(2);
    EXPECT_EQ(ticks, 1);

    engine::RoutineHandle empty;
    CoroutineManager::StopRoutine(empty);
    CoroutineManager::StopRoutine(engine::RoutineHandle{});
    EXPECT_FALSE(empty.IsRunning());

    int other = 0;
    const engine::RoutineHandle kept = CoroutineManager::StartRoutine(Count(other));
    // A const handle cannot be cleared, yet the routine behind it is still stopped: the counter
    // stays at 1 from its start.
    CoroutineManager::StopRoutine(kept);
    Steps(1);
    EXPECT_EQ(other, 1);
    EXPECT_TRUE(log.Take(LogLevel::ERROR).empty());
}

TEST(HarrowfenLogger, LinesAreJoinedEachWithALineFeed) {
    HarrowfenLogger logger("tools/log.txt");
    EXPECT_EQ(logger.WriteLog(true), "");
    EXPECT_TRUE(logger.Lines().empty());
    logger.AddToLog("uploaded 12");
    logger.AddToLog("");
    logger.AddToLog("done");
    // An empty entry keeps its own line feed and so shows as a blank line. Writing does not empty
    // the list, as the count below shows.
    EXPECT_EQ(logger.WriteLog(false), "uploaded 12\n\ndone\n");
    EXPECT_EQ(logger.Lines().size(), 3u);
}

TEST(Utf8StringWriter, DocumentsDeclareUtf8) {
    pugi::xml_document document;
    // pugixml reads a string passed to load_string as UTF-8 whatever its declaration says, so the
    // name arrives intact although latin1 is declared.
    ASSERT_TRUE(
        document.load_string(R"(<?xml version="1.0" encoding="latin1"?><Level id="7"><Name>Étang</Name></Level>)"));
    Utf8StringWriter writer;
    // With an empty indent the elements still go on lines of their own, without leading spaces.
    writer.WriteDocument(document, "");
    EXPECT_EQ(writer.ToString(),
              "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Level id=\"7\">\n<Name>Étang</Name>\n</Level>\n");
    pugi::xml_document again;
    EXPECT_TRUE(again.load_string(writer.ToString().c_str()));
    EXPECT_STREQ(again.child("Level").child_value("Name"), "Étang");
}

} // namespace
} // namespace Harrowfen::Utils
