/*
 * Builds a strip of sections, either from a fixed list of pictures or by following a chain through
 * the level's rules. Init turns the chain id into steps, spawns a section for each, and only then
 * adds colours, widths and separators, since these depend on how many sections there are. The
 * spawned parts are listed in items, and sections points at the same objects. Init appends to both
 * lists, so Destroy must run before the strip is set up again.
 */
#include "levels/tutorials/TutorialReceipe.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Description.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/ListPool.h"
#include "foundation/utils/Pooler.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/GameData.h"
#include "levels/definition/TState.h"
#include "levels/definition/TTransition.h"
#include "levels/tutorials/ReceipeSection.h"
#include "levels/tutorials/ReceipeTransition.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Pooler;
using Harrowfen::Utils::Utilities;

/// The strip of a combo, a sum rather than a chain of steps.
constexpr std::string_view COMBO_CHAIN = "tutorial_combo";

TutorialReceipe::SectionColor Colors(std::uint32_t back, std::uint32_t number) {
    return {Utilities::GetColor(back), Utilities::GetColor(number)};
}

} // namespace

void TutorialReceipe::Describe(engine::Description<TutorialReceipe>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("holder", &TutorialReceipe::holder);
    type.Field("border", &TutorialReceipe::border);
    type.Field("tail", &TutorialReceipe::tail);
    type.Field("chainCombo", &TutorialReceipe::chainCombo);
    type.Field("chainSeed", &TutorialReceipe::chainSeed);
    type.Field("chainBomb", &TutorialReceipe::chainBomb);
    type.Field("comboSigns", &TutorialReceipe::comboSigns);
}
ENGINE_REGISTER(TutorialReceipe);

// Row n - 1 holds the n colour pairs for a strip of n sections, and each row ends with the same
// pair, so the last section looks alike at any length. The count is clamped to keep the index in
// range: 0 gives the first row and 7 the fifth.
const std::vector<TutorialReceipe::SectionColor>& TutorialReceipe::SectionColors(std::size_t count) {
    static const std::array<std::vector<SectionColor>, MAX_SECTIONS> rows{{
        {Colors(0xE8F67C, 0x719430)},
        {Colors(0xFCEDBD, 0xE2B683), Colors(0xE8F67C, 0x719430)},
        {Colors(0xFCEDBD, 0xE2B683), Colors(0xF2D9A7, 0xCF9B78), Colors(0xE8F67C, 0x719430)},
        {Colors(0xFCEDBD, 0xE2B683), Colors(0xF2D9A7, 0xCF9B78), Colors(0xE9C591, 0xBF855F),
         Colors(0xE8F67C, 0x719430)},
        {Colors(0xFCEDBD, 0xE2B683), Colors(0xF6E0AF, 0xCF9B78), Colors(0xEFD3A0, 0xBF855F), Colors(0xE9C591, 0xBF855F),
         Colors(0xE8F67C, 0x719430)},
    }};
    return rows[std::clamp<std::size_t>(count, 1, MAX_SECTIONS) - 1];
}

TutorialReceipe& TutorialReceipe::Init(const std::string& chain, glm::vec2 position) {
    chainId = chain;
    if (engine::RectTransform* rect = rectTransform()) rect->SetAnchoredPosition(position);
    const std::vector<std::shared_ptr<engine::Sprite>>* fixed = chain == COMBO_CHAIN       ? &chainCombo
                                                                : chain == "tutorial_seed" ? &chainSeed
                                                                : chain == "tutorial_bomb" ? &chainBomb
                                                                                           : nullptr;
    // The tail shows only on strips that follow a chain, not on the fixed picture strips.
    if (tail) tail->SetActive(!fixed);
    std::vector<Step> steps;
    if (fixed) {
        for (const auto& picture : *fixed) steps.push_back({nullptr, nullptr, picture, false});
    } else {
        steps = FollowChain(chain);
    }
    // Reached when the rules or the chain's root are not found, or a fixed list has no pictures.
    // The strip then stays without sections or separators.
    if (steps.empty()) {
        engine::LogWarning("#Tutorial# The recipe of {} has no section", chain);
        return *this;
    }
    if (steps.size() > MAX_SECTIONS) {
        engine::LogWarning("#Tutorial# The recipe of {} is cut at {} sections", chain, MAX_SECTIONS);
        steps.resize(MAX_SECTIONS);
    }
    for (const Step& step : steps) AddSection(step);
    // The combo strip is a sum, two ripe crops making an explosive, not a chain of steps: its joins carry the signs
    // and its sections no numbers.
    if (chain == COMBO_CHAIN && !comboSigns.empty())
        for (std::size_t i = 0; i < sections.size(); ++i)
            sections[i]->SetTerm(i > 0 && i <= comboSigns.size() ? comboSigns[i - 1] : nullptr);
    AddSeparators();
    return *this;
}

// Walks from the chain's root state, taking the first transition found at each state. If grass
// becomes A by addition x, A becomes B by y, and B leads nowhere, the steps are x alone, then A
// with y, then B ticked: three sections.
std::vector<TutorialReceipe::Step> TutorialReceipe::FollowChain(const std::string& chain) const {
    std::vector<Step> steps;
    const GameData* rules = ReceipeRules();
    if (!rules) return steps;
    const TState* root = rules->GetRootChain(chain);
    const TState* grass = rules->GetState(TState::GRASS);
    // The opening section shows just the addition that turns grass into the root. It is left out
    // when there is no such transition or when that transition has no non-special addition.
    if (const TTransition* first = grass && root ? grass->GetTransitionTo(root) : nullptr) {
        const std::string_view addition = first->GetNonSpecialAddition();
        if (!addition.empty()) steps.push_back({rules->GetAddition(addition), nullptr, nullptr, false});
    }
    // Borrowed from a pool and reused for each state. The loop below leaves by break, not return,
    // so that the list is always handed back.
    auto& ways = Harrowfen::Utils::ListPool<ReceipeTransition>::Get();
    std::vector<const TState*> path;
    // A chain that comes back to a state already shown ends there, as does one that leads to a state the rules
    // lack; the last section then keeps its addition and no check mark. A state of another chain (grass, most
    // often) is where this one hands the cell back: it is the last step, ticked.
    for (const TState* state = root; state && std::ranges::find(path, state) == path.end();) {
        path.push_back(state);
        if (state->chainId != root->chainId) {
            steps.push_back({nullptr, state, nullptr, true});
            break;
        }
        GetTransitions(*state, *rules, ways);
        if (ways.empty()) {
            steps.push_back({nullptr, state, nullptr, true});
            break;
        }
        steps.push_back({ways.front().addition, state, nullptr, false});
        // Stops one step past the limit, at six, and not at five: Init needs the extra step to see
        // that the chain is too long, log it and cut it.
        if (steps.size() > MAX_SECTIONS) break;
        state = rules->GetState(ways.front().transition->targetStateId);
    }
    Harrowfen::Utils::ListPool<ReceipeTransition>::Release(&ways);
    return steps;
}

// The section's number is the size of items, which holds nothing but sections until AddSeparators
// runs. A section that fails to spawn is skipped, and the next one takes its number, so there are
// no gaps.
void TutorialReceipe::AddSection(const Step& step) {
    auto* section = Pooler::Spawn<ReceipeSection>(holder ? &holder->GetNode() : nullptr);
    if (!section) return;
    section->Init(static_cast<int>(items.size()), step.addition, step.state, step.picture, step.final);
    items.push_back(section);
    sections.push_back(section);
}

// Fixes the layout order by moving each part to the end of the holder in turn. Two sections end up
// as margin, section, separator, section, margin, then the border. Each separator takes the
// colours of its two neighbours, and a margin takes the colour of the section beside it on both
// sides.
void TutorialReceipe::AddSeparators() {
    const std::size_t count = sections.size();
    if (count == 0) return;
    const auto& colors = SectionColors(count);
    engine::Node* parent = holder ? &holder->GetNode() : nullptr;
    const auto add = [&](const char* key, engine::Color left, engine::Color right) {
        if (auto* join = Pooler::Spawn<ReceipeSectionSeparator>(key, parent)) {
            join->Init(left, right);
            join->GetNode().SetAsLastSibling();
            items.push_back(join);
        }
    };
    add(KEY_MARGIN, colors[0].color, colors[0].color);
    for (std::size_t i = 0; i < count; ++i) {
        ReceipeSection& section = *sections[i];
        section.SetColor(colors[i].color, colors[i].colorText);
        section.GetNode().SetAsLastSibling();
        section.SetPreferredWidth(i + 1 == count ? LAST_SECTION_WIDTH : SECTION_WIDTH);
        if (i + 1 < count)
            add(KEY_SEPARATOR, colors[i].color, colors[i + 1].color);
        else
            add(KEY_MARGIN, colors[i].color, colors[i].color);
    }
    if (border) border->GetNode().SetAsLastSibling();
}

float TutorialReceipe::Width() const {
    return border ? border->Size().x : 0;
}

// The sections are also in items and are given back through that list alone; the second list is
// only cleared, so that no pointer to a returned section remains.
void TutorialReceipe::Destroy() {
    Pooler::DestroyPoolable(&items);
    sections.clear();
    chainId.clear();
    PoolableUI::Destroy();
}

} // namespace brindlemoor
