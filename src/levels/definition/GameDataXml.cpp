// The rules asset, written by hand:
//
//     <GameData id="farm" background="board/farm" border="board/farm_border" grassLight="board/grass_0">
//       <Addition id="seed" iconMini="board/seed_mini"><Animation sprites="board/seed"/></Addition>
//       <State id="grass" chainId="grass" isChainRoot="true">
//         <Transition id="sow" additionIds="seed" targetStateId="sprout">
//           <Reward goalId="sprout"/>
//           <Effect type="SEED" additions="seed"><Pattern type="RING" rangeMin="1" rangeMax="1"/></Effect>
//         </Transition>
//       </State>
//       <Treasure id="chest" size="2 2"><Reward goalId="object"/></Treasure>
//       <Goal id="sprout" text="Sprouts"/>
//     </GameData>
//
// Fields are attributes named as the fields; lists of words are separated by spaces; records and lists of
// records are child elements. A name the format does not know is a fault, so a misspelt field is found at once.
#include <fmt/format.h>

#include "levels/definition/ContentXml.h"
#include "levels/definition/GameData.h"

namespace brindlemoor {
namespace {

using xml::Document;
using xml::Element;

// An empty node gives the default animation, so a caller can pass the result of Child without
// testing it. Numbers, flags and enumerations pass the value the new object already holds as the
// fallback, so the defaults stay in TAnimation alone; texts fall back to empty.
TAnimation ReadAnimation(const Document& document, pugi::xml_node node) {
    TAnimation animation;
    if (!node) return animation;
    Element element(document, node);
    animation.sprites = element.Words("sprites");
    animation.direction = element.Attribute("direction", animation.direction, ANIMATION_DIRECTION_NAMES);
    animation.loop = element.Attribute("loop", animation.loop, ANIMATION_LOOP_NAMES);
    animation.fps = element.Attribute("fps", animation.fps);
    animation.delayStart = element.Attribute("delayStart", animation.delayStart);
    animation.delayLoop = element.Attribute("delayLoop", animation.delayLoop);
    animation.template_ = element.Attribute("template", "");
    animation.frameStart = element.Attribute("frameStart", animation.frameStart);
    animation.frameEnd = element.Attribute("frameEnd", animation.frameEnd);
    animation.animation = element.Attribute("animation", "");
    animation.isUI = element.Attribute("isUI", animation.isUI);
    animation.clip = element.Attribute("clip", "");
    animation.decor = element.Attribute("decor", "");
    animation.particle = element.Attribute("particle", "");
    // Finish has to follow the last read. Parse opens the document with REJECT, so a field asked
    // for only after this call would already have been refused as unknown.
    element.Finish();
    return animation;
}

// Takes the owner's Element rather than its node, because Children marks "Reward" as known on that
// very object. It must run before owner.Finish, which would otherwise reject the rewards. They are
// direct children of the owner, with no list element around them.
std::vector<TReward> ReadRewards(const Document& document, Element& owner) {
    std::vector<TReward> rewards;
    for (const pugi::xml_node node : owner.Children("Reward")) {
        Element element(document, node);
        // The reference holds until the next emplace_back, which may move the storage; each turn
        // of the loop takes a fresh one.
        TReward& reward = rewards.emplace_back();
        reward.goalId = element.Attribute("goalId", "");
        reward.amount = element.Attribute("amount", reward.amount);
        reward.icon = element.Attribute("icon", "");
        reward.animate = element.Attribute("animate", reward.animate);
        element.Finish();
    }
    return rewards;
}

TEffect ReadEffect(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    TEffect effect;
    effect.type = element.Attribute("type", effect.type, EFFECT_TYPE_NAMES);
    effect.additions = element.Words("additions");
    effect.trigger = element.Attribute("trigger", effect.trigger, EFFECT_TRIGGER_NAMES);
    // Asking through Child marks the name as known even when the element is absent. Without a
    // Pattern the effect keeps the pattern it was built with; with one, a missing bound is 0, so a
    // Pattern that gives only rangeMax="2" has the range 0 and 2.
    if (const pugi::xml_node pattern = element.Child("Pattern")) {
        Element patternElement(document, pattern);
        effect.pattern.type = patternElement.Attribute("type", effect.pattern.type, PATTERN_TYPE_NAMES);
        effect.pattern.rangeMin = patternElement.Attribute("rangeMin", 0);
        effect.pattern.rangeMax = patternElement.Attribute("rangeMax", 0);
        patternElement.Finish();
    }
    // A nested element needs an Element and a Finish of its own: the outer Finish checks the name
    // "Speed" but not the attributes inside it.
    if (const pugi::xml_node speed = element.Child("Speed")) {
        Element speedElement(document, speed);
        effect.speed.initial = speedElement.Attribute("initial", 0.0f);
        effect.speed.distance = speedElement.Attribute("distance", 0.0f);
        speedElement.Finish();
    }
    element.Finish();
    return effect;
}

// The ids are kept as text and not matched against the rest of the rules here, so a transition may
// target a state that stands further down in the file. GetState does the matching later, at
// look-up.
TTransition ReadTransition(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    TTransition transition;
    transition.id = element.Attribute("id", "");
    transition.additionIds = element.Words("additionIds");
    transition.nextToTag = element.Attribute("nextToTag", "");
    transition.sound = element.Attribute("sound", "");
    transition.targetStateId = element.Attribute("targetStateId", "");
    transition.triggerChance = element.Attribute("triggerChance", transition.triggerChance);
    transition.showAdditionIcon = element.Attribute("showAdditionIcon", transition.showAdditionIcon);
    transition.triggerRepeats = element.Attribute("triggerRepeats", transition.triggerRepeats);
    // Tested here, although ReadAnimation accepts an empty node, so that transition.animation is
    // not assigned at all when the element is absent.
    if (const pugi::xml_node animation = element.Child("Animation")) {
        transition.animation = ReadAnimation(document, animation);
    }
    transition.keepStateAnimation = element.Attribute("keepStateAnimation", transition.keepStateAnimation);
    transition.rewards = ReadRewards(document, element);
    for (const pugi::xml_node effect : element.Children("Effect")) {
        transition.effects.push_back(ReadEffect(document, effect));
    }
    element.Finish();
    return transition;
}

// Nests through ReadTransition down to effects and rewards. A fault at the bottom is an exception
// that passes through these readers, so no half-filled state reaches the rules.
TState ReadState(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    TState state;
    state.id = element.Attribute("id", "");
    state.dataId = element.Attribute("dataId", "");
    state.chainId = element.Attribute("chainId", "");
    state.isChainRoot = element.Attribute("isChainRoot", state.isChainRoot);
    state.isCombo = element.Attribute("isCombo", state.isCombo);
    state.sound = element.Attribute("sound", "");
    state.icon = element.Attribute("icon", "");
    state.baseOverride = element.Attribute("baseOverride", "");
    for (const pugi::xml_node transition : element.Children("Transition")) {
        state.transitions.push_back(ReadTransition(document, transition));
    }
    state.animation = ReadAnimation(document, element.Child("Animation"));
    state.tags = element.Words("tags");
    state.showStateRepeatBar = element.Attribute("showStateRepeatBar", state.showStateRepeatBar);
    state.reachableGoals = element.Words("reachableGoals");
    element.Finish();
    return state;
}

TAddition ReadAddition(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    TAddition addition;
    addition.id = element.Attribute("id", "");
    addition.animation = ReadAnimation(document, element.Child("Animation"));
    addition.iconMini = element.Attribute("iconMini", "");
    addition.active = element.Attribute("active", addition.active);
    addition.spawnable = element.Attribute("spawnable", addition.spawnable);
    addition.type = element.Attribute("type", addition.type, ADDITION_TYPE_NAMES);
    element.Finish();
    return addition;
}

TTreasure ReadTreasure(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    TTreasure treasure;
    treasure.id = element.Attribute("id", "");
    // Two numbers in one attribute: "2 2" gives a width and height of 2, and an absent size keeps
    // the 1 by 1 of TTreasure.
    treasure.size = element.Pair("size", treasure.size);
    treasure.animation = ReadAnimation(document, element.Child("Animation"));
    treasure.rewards = ReadRewards(document, element);
    element.Finish();
    return treasure;
}

TGoal ReadGoal(const Document& document, pugi::xml_node node) {
    Element element(document, node);
    TGoal goal;
    goal.id = element.Attribute("id", "");
    goal.text = element.Attribute("text", "");
    goal.animation = ReadAnimation(document, element.Child("Animation"));
    goal.type = element.Attribute("type", goal.type, GOAL_TYPE_NAMES);
    element.Finish();
    return goal;
}

} // namespace

// The nodes are handles into the document and each Element refers back to it, so the document has
// to outlive them both. The result holds strings of its own and may leave the function without it.
GameData GameData::Parse(std::string_view text, std::string_view name) {
    const Document document(std::string(name), text, xml::Unknown::REJECT);
    Element element(document, document.Root("GameData"));
    GameData rules;
    rules.id = element.Attribute("id", "");
    rules.pooler = element.Attribute("pooler", "");
    // Each kind is gathered by its own pass, so additions, treasures, states and goals may stand
    // mixed in the file. Within a kind the file's order is kept, and it decides which of two
    // entries with one id the look-ups find.
    for (const pugi::xml_node node : element.Children("Addition"))
        rules.additions.push_back(ReadAddition(document, node));
    for (const pugi::xml_node node : element.Children("Treasure"))
        rules.treasures.push_back(ReadTreasure(document, node));
    for (const pugi::xml_node node : element.Children("State")) rules.states.push_back(ReadState(document, node));
    for (const pugi::xml_node node : element.Children("Goal")) rules.goals.push_back(ReadGoal(document, node));
    rules.grassLight = element.Words("grassLight");
    rules.grassDark = element.Words("grassDark");
    rules.background = element.Attribute("background", "");
    rules.border = element.Attribute("border", "");
    element.Finish();
    return rules;
}

std::shared_ptr<const GameData> GameData::Load(std::string_view name) {
    const std::string path = fmt::format("rules/{}.xml", name);
    std::shared_ptr<const GameData> rules;
    // The pointer is set only once Parse has returned. After a missing resource or a ReadError it
    // is still null, which tells the caller the same as the result of LoadResource, so that result
    // is not needed.
    xml::LoadResource(path, "The tile rules",
                      [&](std::string_view text) { rules = std::make_shared<const GameData>(Parse(text, path)); });
    return rules;
}

} // namespace brindlemoor
