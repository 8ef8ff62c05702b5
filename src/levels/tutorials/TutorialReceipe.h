// A recipe strip in a tutorial step: numbered sections in a row, from the addition that turns grass into the
// chain's first state, along the chain, to the last state with a check mark; or one of the fixed strips of
// pictures that teach combos, seeds and bombs.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "foundation/utils/PoolableUI.h"

namespace engine {
class Node;
class RectTransform;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class ReceipeSection;
class TAddition;
class TState;

class TutorialReceipe : public Harrowfen::Utils::PoolableUI {
public:
    static constexpr std::size_t MAX_SECTIONS = 5;
    static constexpr float SECTION_WIDTH = 100;
    static constexpr float LAST_SECTION_WIDTH = 130;
    /// The height of a strip from its pointer's tip to the top of its rim, in interface units, as its template
    /// draws it. A strip stands on the tip of its pointer, and a level that shows one leaves this much room between
    /// its board's top row and the header.
    static constexpr float ROOM = 187;
    static constexpr const char* KEY_SEPARATOR = "ReceipeSectionSeparator";
    static constexpr const char* KEY_MARGIN = "ReceipeSectionMargin";

    struct SectionColor {
        engine::Color color;
        engine::Color colorText;
    };

    static void Describe(engine::Description<TutorialReceipe>& type);
    /// The colours of each section of a strip of `count` sections (1 to 5), first section first.
    static const std::vector<SectionColor>& SectionColors(std::size_t count);

    TutorialReceipe& Init(const std::string& chainId, glm::vec2 position);
    void Destroy() override;

    const std::string& ChainId() const { return chainId; }
    /// The sections and separators, margin first, in the order they are laid out.
    const std::vector<Harrowfen::Utils::PoolableUI*>& Items() const { return items; }
    std::size_t SectionCount() const { return sections.size(); }
    /// The strip's width with its rim, in its own units, as last laid out.
    float Width() const;

private:
    struct Step {
        const TAddition* addition;
        const TState* state;
        std::shared_ptr<engine::Sprite> picture;
        bool final;
    };
    std::vector<Step> FollowChain(const std::string& chain) const;
    void AddSection(const Step& step);
    void AddSeparators();

    engine::Ref<engine::RectTransform> holder;
    engine::Ref<engine::RectTransform> border;
    engine::Ref<engine::Node> tail;
    std::vector<std::shared_ptr<engine::Sprite>> chainCombo;
    std::vector<std::shared_ptr<engine::Sprite>> chainSeed;
    std::vector<std::shared_ptr<engine::Sprite>> chainBomb;
    /// The signs before the second and later terms of the combo strip.
    std::vector<std::shared_ptr<engine::Sprite>> comboSigns;
    std::string chainId;
    std::vector<Harrowfen::Utils::PoolableUI*> items;
    std::vector<ReceipeSection*> sections;
};

} // namespace brindlemoor
