// The three worlds' rules and the fixture levels are checked as content: every id they name exists, the board's fixed
// ids are there, nothing can run for ever on its own, and no treasure can lie over a hole.
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/system/Resources.h"
#include "foundation/utils/PoolerPart.h"
#include "levels/definition/GameData.h"
#include "levels/definition/LevelXml.h"
#include "levels/definition/TLevel.h"

namespace brindlemoor::testing {
namespace {

// Words a transition may list as triggers without an Addition of that name. CheckRules looks up
// every other word among the additions, so a new trigger word has to be entered here or each rule
// that uses it is reported.
const std::set<std::string> TRIGGER_WORDS{"*", "auto", "click", "move", "#", "none", "volcano_special"};

/// The keys of the pools a pool part's template sets up, from a copy of it made for the purpose.
std::set<std::string> PoolKeys(std::string_view templateName) {
    std::set<std::string> keys;
    engine::Node* made = engine::Scenes::InstantiateTemplate(templateName);
    // A missing template gives an empty set, as does one without a pool part or without pools.
    // CheckRules reads an empty set as a pool part that is not there.
    if (!made) return keys;
    if (const auto* part = made->GetComponent<Harrowfen::Utils::PoolerPart>())
        for (const auto& [key, pool] : part->Pools()) keys.insert(key);
    // The copy was made only to be read. The keys are held as strings of their own, so they
    // outlast it.
    made->Destroy();
    return keys;
}

/// Every problem of one world's rules.
std::vector<std::string> CheckRules(const GameData& rules) {
    std::vector<std::string> problems;
    const auto problem = [&](std::string text) { problems.push_back(rules.id + ": " + std::move(text)); };
    // Items may come from the pools every board has or from the world's own, so both sets of keys
    // are merged before an animation is checked against them.
    std::set<std::string> keys = PoolKeys("BoardPools");
    if (!rules.pooler.empty()) {
        const auto world = PoolKeys(rules.pooler);
        // The check goes on after this, so one wrong pool name can also bring a message for every
        // item that pool should have held.
        if (world.empty()) problem("no pool part " + rules.pooler);
        keys.insert(world.begin(), world.end());
    }
    // An empty name means that no picture is asked for and passes. The second argument names the
    // place in the rules that the message points to.
    const auto picture = [&](std::string_view name, std::string_view where) {
        if (!name.empty() && !engine::Sprites::Find(name, false))
            problem(fmt::format("{}: no picture {}", where, name));
    };
    // Checks the three things an animation can name: a pooled item, a particle and its sprites.
    // Particles are pooled under a prefixed key, so one called dust is looked for as ps_dust.
    const auto animation = [&](const TAnimation& shown, std::string_view where) {
        if (!shown.template_.empty() && !keys.contains(shown.template_))
            problem(fmt::format("{}: no pooled item {}", where, shown.template_));
        if (!shown.particle.empty() && !keys.contains("ps_" + shown.particle))
            problem(fmt::format("{}: no particle {}", where, shown.particle));
        for (const std::string& sprite : shown.sprites) picture(sprite, where);
    };
    for (const char* id : {"grass", "blank", "rocky_grass", "firecracker_0", "bomb_0", "keg_0"})
        if (!rules.GetState(id)) problem(fmt::format("no state {}", id));
    for (const char* id : {"upgrade", "pipette", "firecracker", "bomb", "keg"})
        if (!rules.GetAddition(id)) problem(fmt::format("no addition {}", id));
    for (const char* id : {"special", "points", "object"})
        if (!rules.GetGoal(id)) problem(fmt::format("no goal {}", id));
    for (const TAddition& addition : rules.additions) {
        picture(addition.iconMini, addition.id);
        animation(addition.animation, addition.id);
    }
    for (const TState& state : rules.states) {
        animation(state.animation, state.id);
        picture(state.baseOverride, state.id);
        for (const TTransition& transition : state.transitions) {
            // Gives messages that can be found in the rules, such as "sprout -> ripe: no target
            // state".
            const std::string where = state.id + " -> " + transition.targetStateId;
            // The word for self is no state id, so it is let through before the lookup.
            if (transition.targetStateId != TTransition::SELF && !rules.GetState(transition.targetStateId))
                problem(where + ": no target state");
            for (const std::string& id : transition.additionIds)
                if (!TRIGGER_WORDS.contains(id) && !rules.GetAddition(id)) problem(where + ": no addition " + id);
            for (const TEffect& effect : transition.effects)
                for (const std::string& id : effect.additions)
                    if (!rules.GetAddition(id)) problem(where + ": the effect names no addition " + id);
            for (const TReward& reward : transition.rewards) {
                if (!rules.GetGoal(reward.goalId)) problem(where + ": no goal " + reward.goalId);
                picture(reward.icon, where);
            }
            if (transition.animation) {
                animation(*transition.animation, where);
                // Looping is refused for transitions alone. The animation a state shows while it
                // rests went through the same lambda above without this test, and may loop.
                if (transition.animation->loop == TAnimation::Loop::LOOP) problem(where + ": its animation never ends");
            }
        }
    }
    // A state that goes on to another by itself, or on a pipette, must come to rest.
    for (const char* trigger : {"auto", "pipette"}) {
        // Every state is tried as a start, so a single cycle is reported once for each state on it
        // and for each state that leads into it.
        for (const TState& start : rules.states) {
            std::set<std::string> seen;
            // Walks depth first along the transitions of one trigger and returns true when it
            // meets a state already on its path. It is a std::function because it has to call
            // itself.
            std::function<bool(const TState&)> loops = [&](const TState& at) {
                if (!seen.insert(at.id).second) return true;
                for (const TTransition& transition : at.transitions) {
                    if (!transition.HasAddition(trigger)) continue;
                    const TState* next =
                        transition.targetStateId == TTransition::SELF ? &at : rules.GetState(transition.targetStateId);
                    // A transition with repeats is not followed, so a cycle that passes through
                    // one is accepted. A missing target is skipped too, having been reported
                    // above. A transition to self leads back to the state just entered and is
                    // found at once.
                    if (next && transition.triggerRepeats == 0 && loops(*next)) return true;
                }
                // Taking the state off again keeps the set to the current path. Without this, two
                // branches that meet in one state, such as A to B to D and A to C to D, would pass
                // for a cycle.
                seen.erase(at.id);
                return false;
            };
            if (loops(start)) problem(fmt::format("{} never comes to rest on \"{}\"", start.id, trigger));
        }
    }
    for (const TTreasure& treasure : rules.treasures) {
        animation(treasure.animation, treasure.id);
        for (const TReward& reward : treasure.rewards)
            if (!rules.GetGoal(reward.goalId)) problem(treasure.id + ": no goal " + reward.goalId);
    }
    return problems;
}

/// Every problem of a level with its world's rules.
std::vector<std::string> CheckLevel(const TLevel& level, const GameData& rules) {
    std::vector<std::string> problems;
    const auto problem = [&](std::string text) { problems.push_back(fmt::format("level {}: {}", level.id, text)); };
    std::set<std::pair<int, int>> holes;
    // Blank cells placed at random have no known position, so one such entry makes every treasure
    // of the level suspect.
    bool randomHoles = false;
    for (const TileState& placed : level.states) {
        if (!rules.GetState(placed.id)) problem("no state " + placed.id);
        if (placed.id == TState::BLANK) holes.insert({placed.x, placed.y});
    }
    for (const Tupple& random : level.randomStates) {
        if (!rules.GetState(random.id)) problem("no state " + random.id);
        randomHoles = randomHoles || random.id == TState::BLANK;
    }
    for (const Tupple& addition : level.additions)
        if (!rules.GetAddition(addition.id)) problem("no addition " + addition.id);
    for (const Tupple& goal : level.goals)
        if (!rules.GetGoal(goal.id)) problem("no goal " + goal.id);
    for (const TileState& placed : level.treasures) {
        const TTreasure* treasure = rules.GetTreasure(placed.id);
        if (!treasure) {
            problem("no treasure " + placed.id);
            // Without its definition the treasure has no size, so the cells under it cannot be
            // worked out.
            continue;
        }
        // The position is the treasure's lowest corner: 2 by 2 at (1,1) covers (1,1), (1,2), (2,1)
        // and (2,2). Each cell at fault adds its own message, so the same text can appear several
        // times.
        for (int dx = 0; dx < treasure->size.x; ++dx)
            for (int dy = 0; dy < treasure->size.y; ++dy)
                if (holes.contains({placed.x + dx, placed.y + dy}) || randomHoles)
                    problem(
                        fmt::format("the treasure {} at ({},{}) could lie over a hole", placed.id, placed.x, placed.y));
    }
    for (const Tupple& random : level.randomTreasures) {
        const TTreasure* treasure = rules.GetTreasure(random.id);
        if (!treasure) {
            problem("no treasure " + random.id);
        } else if (randomHoles || (!holes.empty() && treasure->size != glm::ivec2(1, 1))) {
            problem("the random treasure " + random.id + " could lie over a hole");
        }
    }
    return problems;
}

class RuleAssets : public ::testing::Test {
protected:
    // The content has to be mounted before rules, levels or templates can be read, and PoolKeys
    // makes its copies of templates while this scene exists. If the mount fails, the test body
    // does not run.
    void SetUp() override {
        ASSERT_TRUE(engine::resources::MountContent());
        engine::Scenes::Create("Check");
    }
    engine::Engine engine{{.headless = true, .fixedFrameSeconds = 1.0 / 60}};
};

TEST_F(RuleAssets, EveryWorldsRulesNameOnlyWhatExistsAndComeToRest) {
    for (const char* asset : {"FarmChains", "MountainChains", "ArchChains"}) {
        const auto rules = GameData::Load(asset);
        ASSERT_TRUE(rules) << asset;
        // ADD_FAILURE does not stop the test, so one run lists every problem of all three worlds.
        // Only rules that fail to load end it early.
        for (const auto& problem : CheckRules(*rules)) ADD_FAILURE() << asset << ": " << problem;
    }
}

TEST_F(RuleAssets, EveryFixtureLevelFitsItsWorldsRules) {
    const std::pair<const char*, const char*> worlds[] = {
        {"farm", "FarmChains"}, {"mountain", "MountainChains"}, {"archaeology", "ArchChains"}};
    int checked = 0;
    for (const std::string& path : engine::resources::ListRecursive("levels/fixtures", ".xml")) {
        const TLevel level = ReadLevel(*engine::resources::ReadText(path), path);
        const char* asset = nullptr;
        for (const auto& [world, name] : worlds)
            if (level.world == world) asset = name;
        ASSERT_NE(asset, nullptr) << path << " names no world of the rules";
        // The rules are loaded for this one call and released before the loop body runs. That
        // works because CheckLevel returns strings of its own and nothing that points into the
        // rules.
        for (const auto& problem : CheckLevel(level, *GameData::Load(asset))) ADD_FAILURE() << path << ": " << problem;
        ++checked;
    }
    // An empty or misplaced listing would otherwise pass without a single level having been
    // checked.
    EXPECT_GE(checked, 13);
}

TEST_F(RuleAssets, TheCheckRefusesRulesThatLoopUnknownIdsAndTreasuresOverHoles) {
    const auto rules = GameData::Load("FarmChains");
    ASSERT_TRUE(rules);
    // Each case damages a copy of good rules in one way and names a piece of the message that
    // CheckRules must then give.
    struct Case {
        const char* name;
        std::function<void(GameData&)> breaks;
        const char* expected;
    };
    const Case cases[] = {
        {"an auto cycle",
         [](GameData& broken) {
             broken.states.back().transitions.push_back({.additionIds = {"auto"}, .targetStateId = "self"});
         },
         "never comes to rest on \"auto\""},
        {"a pipette cycle",
         [](GameData& broken) {
             // The case takes the first state of the farm's rules to be grass and needs a state
             // wheat_1. The two added transitions then lead from grass to wheat_1 and back; with
             // another state in front the cycle would not close.
             TState& grass = broken.states.front();
             grass.transitions.push_back({.additionIds = {"pipette"}, .targetStateId = "wheat_1"});
             for (TState& state : broken.states)
                 if (state.id == "wheat_1")
                     state.transitions.push_back({.additionIds = {"pipette"}, .targetStateId = "grass"});
         },
         "never comes to rest on \"pipette\""},
        {"a looping transition",
         [](GameData& broken) {
             for (TState& state : broken.states)
                 for (TTransition& transition : state.transitions)
                     if (transition.animation) transition.animation->loop = TAnimation::Loop::LOOP;
         },
         "never ends"},
        {"an unknown id", [](GameData& broken) { broken.states.front().transitions.front().targetStateId = "wheat_9"; },
         "no target state"},
    };
    for (const Case& each : cases) {
        // A fresh copy for each case, so the damage of one does not reach the next.
        GameData broken = *rules;
        each.breaks(broken);
        const auto problems = CheckRules(broken);
        // Other messages may come along with the expected one. That the sound farm rules give none
        // of them is what the first test of this fixture makes sure of.
        EXPECT_TRUE(std::ranges::any_of(problems, [&](const std::string& found) {
            return found.find(each.expected) != std::string::npos;
        })) << each.name;
    }

    TLevel level;
    level.world = "archaeology";
    // The hole is at (2,2) and the chest starts at (1,1), so the message appears only when the
    // check covers the whole size of the treasure. The chest of these rules must therefore be at
    // least 2 by 2.
    level.states = {{.id = "blank", .amount = 1, .x = 2, .y = 2}};
    level.treasures = {{.id = "chest", .amount = 1, .x = 1, .y = 1}};
    const auto problems = CheckLevel(level, *GameData::Load("ArchChains"));
    EXPECT_TRUE(std::ranges::any_of(
        problems, [](const std::string& found) { return found.find("could lie over a hole") != std::string::npos; }));
}

} // namespace
} // namespace brindlemoor::testing
