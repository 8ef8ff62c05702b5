// One tab of the settings dialog: its picture and label show whether it is chosen, and it names the panel it
// shows.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class ClipPlayer;
class Image;
class Label;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class SettingsPanel;

class SettingsTab : public Harrowfen::Utils::BaseBehaviour {
public:
    static constexpr const char* CLIP_SELECT = "TabSelect";
    static constexpr const char* CLIP_DESELECT = "TabDeselect";

    static void Describe(engine::Description<SettingsTab>& type);

    /// Bound to the tab's button.
    void OnClick();
    /// With `first` the look is set at once; otherwise the tab's clip plays it.
    void SetSelected(bool selected, bool first);
    /// Drops every listener of OnSelect.
    void Destroy();

    SettingsPanel* Panel() const;
    bool Selected() const { return selected; }

    engine::Event<SettingsTab&> OnSelect;

private:
    engine::Ref<engine::Image> back;
    engine::Ref<engine::Image> backActive;
    engine::Ref<engine::Label> text;
    engine::Color textSelected = engine::Color::White();
    engine::Color textDeselected = engine::Color::White();
    engine::Ref<SettingsPanel> panel;
    engine::Ref<engine::ClipPlayer> _animation;
    bool selected = false;
};

} // namespace brindlemoor
