// Small rules for the board's tests: no pictures and no items, so that every transition completes a frame after it
// starts and a test sees the board's logic alone.
#pragma once

#include <string>
#include <string_view>

#include <fmt/format.h>

namespace brindlemoor::testing {

// The crop runs in a circle: a seed turns grass into a sprout, water, upgrade or pipette makes it
// ripe, and auto harvests it back to grass for one crop reward. No transition here leads to
// gopher_0, so a gopher on the board was either placed by the level or made by a vermin. Tests
// rely on these ids, on the chest's size of 2 by 2 and on which additions a state takes, so a
// change here can alter what they prove. The set lacks rocky_grass and some goals that CheckRules
// demands of a real world.
inline constexpr std::string_view TEST_RULES = R"(<GameData id="test" border="farm/border_line"
    grassLight="farm/grass_light_1" grassDark="farm/grass_dark_1">
  <Addition id="seed"/>
  <Addition id="water"/>
  <Addition id="upgrade"/>
  <Addition id="pipette"/>
  <Addition id="bugspray"/>
  <Addition id="firecracker" type="BOMB"/>
  <Addition id="bomb" type="BOMB"/>
  <Addition id="keg" type="BOMB"/>
  <State id="grass">
    <Transition additionIds="seed" targetStateId="sprout"/>
    <Transition additionIds="firecracker" targetStateId="firecracker_0"/>
    <Transition additionIds="bomb" targetStateId="bomb_0"/>
    <Transition additionIds="keg" targetStateId="keg_0"/>
    <Transition additionIds="upgrade" targetStateId="self"/>
  </State>
  <State id="blank"/>
  <State id="sprout" chainId="crop" isChainRoot="true">
    <Transition additionIds="water upgrade pipette" targetStateId="ripe" showAdditionIcon="true"/>
  </State>
  <State id="ripe" chainId="crop" isCombo="true">
    <Transition additionIds="auto" targetStateId="grass"><Reward goalId="crop"/></Transition>
  </State>
  <State id="firecracker_0" tags="bomb">
    <Transition additionIds="upgrade click *" targetStateId="grass">
      <Effect type="BOMB"><Pattern type="CROSS" rangeMin="1" rangeMax="1"/></Effect>
    </Transition>
  </State>
  <State id="bomb_0" tags="bomb">
    <Transition additionIds="upgrade click *" targetStateId="grass">
      <Effect type="BOMB"><Pattern type="RING" rangeMin="1" rangeMax="1"/></Effect>
    </Transition>
  </State>
  <State id="keg_0" tags="bomb">
    <Transition additionIds="upgrade click *" targetStateId="grass">
      <Effect type="BOMB"><Pattern type="RING" rangeMin="1" rangeMax="2"/></Effect>
    </Transition>
  </State>
  <State id="dud" tags="bomb">
    <Transition additionIds="upgrade click *" targetStateId="grass"/>
  </State>
  <State id="sack" tags="seed">
    <Transition additionIds="upgrade *" targetStateId="grass">
      <Effect type="SEED"><Pattern type="RING" rangeMin="1" rangeMax="1"/></Effect>
    </Transition>
  </State>
  <State id="mole" chainId="mole" showStateRepeatBar="true">
    <Transition additionIds="move" targetStateId="self" triggerRepeats="2"/>
    <Transition additionIds="bugspray" targetStateId="grass"/>
    <Transition additionIds="auto" targetStateId="grass"/>
  </State>
  <State id="stuck">
    <Transition additionIds="move" targetStateId="self" triggerRepeats="2"/>
  </State>
  <State id="lever">
    <Transition additionIds="click" targetStateId="self" triggerRepeats="1"/>
  </State>
  <State id="well">
    <Transition additionIds="water" targetStateId="self" triggerRepeats="1"/>
  </State>
  <State id="gopher_0" chainId="gopher">
    <Transition additionIds="bugspray upgrade" targetStateId="grass"/>
  </State>
  <Treasure id="chest" size="2 2"><Reward goalId="chest"/></Treasure>
  <Goal id="crop"/>
  <Goal id="chest"/>
  <Goal id="special" type="SPECIAL"/>
</GameData>)";

/// A level of the test rules: a board of the size with the given placed states (XML of <TileState> elements) and
/// other fields (XML elements of <Level>).
inline std::string TestLevel(int width, int height, std::string_view states = {}, std::string_view more = {}) {
    // The goal of 100 crops is far more than a few harvests bring, so a level does not end by
    // accident; a test that wants a win sets goals of its own. Both texts go in as they are,
    // without escaping, and must be well formed elements. The tests count on cells that are not
    // placed being grass.
    return fmt::format(R"(<Level id="9001" world="test">
  <boardSize x="{}" y="{}"/>
  <additions><Tupple id="seed" value="1"/></additions>
  <goals><Tupple id="crop" value="100"/></goals>
  <states>{}</states>
  {}
</Level>)",
                       width, height, states, more);
}

/// One placed state.
inline std::string At(int x, int y, std::string_view state, std::string_view data = {}) {
    // Gives a single element with the amount fixed at 1, so several cells are placed by joining
    // calls with a plus, as in At(4, 4, "sprout") + At(0, 4, "sprout"). Without data the attribute
    // is still written, but empty.
    return fmt::format(R"(<TileState id="{}" amount="1" x="{}" y="{}" data="{}"/>)", state, x, y, data);
}

} // namespace brindlemoor::testing
