// One tab of the book: its tan face while another is chosen, its paper face and a small rise when it is.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"
#include "quests/book/BookPanelType.h"

namespace engine {
class ClipPlayer;
class Node;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class Localize;

class BookTab : public Harrowfen::Utils::BaseBehaviour {
public:
    static constexpr const char* CLIP_SELECT = "TabSelect";
    static constexpr const char* CLIP_DESELECT = "TabDeselect";

    static void Describe(engine::Description<BookTab>& type);

    /// `first` sets the look at once; otherwise the tab's clip plays.
    void SetSelected(bool selected, bool first);

    BookPanelType PanelType() const { return panelType; }
    bool IsSelected() const { return selected; }

private:
    engine::Ref<engine::Node> back;
    engine::Ref<engine::Node> backActive;
    engine::Ref<Localize> text;
    engine::Color textSelected = engine::Color::White();
    engine::Color textDeselected = engine::Color::White();
    BookPanelType panelType = BookPanelType::TASKS;
    engine::Ref<engine::ClipPlayer> _animation;
    bool selected = false;
};

} // namespace brindlemoor
