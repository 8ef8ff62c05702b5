// The level header's small pull-out menu: the sound button and the quit button. It closes by itself when left
// alone, and when the level ends.
#pragma once

#include <memory>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class Image;
class Node;
class StateMachine;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class GameHeaderMenu : public Harrowfen::Utils::BaseBehaviour {
public:
    /// Where the menu button rests once it has slid in, across its column.
    static constexpr float SHOWN_X = 0;

    static void Describe(engine::Description<GameHeaderMenu>& type);

    void Init();
    /// The menu button slides in from the left after the delay.
    void ShowMenu(float delay);
    void Open();
    void Close();
    /// The back key: the quit question, whether or not the menu button shows.
    void Quit();
    void OnMenuClick();
    void OnAudioClick();
    void OnQuitClick();
    /// The player confirmed the quit: the level costs a life and the game goes back to the world.
    void OnQuit();
    void Destroy();

    bool IsOpen() const { return isOpen; }
    bool IsShown() const { return isShown; }
    const engine::Node* Button() const { return hamburger.Get(); }

private:
    engine::Routine AutoClose();
    void ShowAudioStatus();
    void AskToQuit();
    void SetHamburgerX(float x);

    float autoCloseDelay = 4;
    engine::Ref<engine::StateMachine> animator;
    engine::Ref<engine::Node> hamburger;
    engine::Ref<engine::Image> audioButtonImage;
    std::shared_ptr<engine::Sprite> iconAudioAll;
    std::shared_ptr<engine::Sprite> iconAudioMusicMuted;
    std::shared_ptr<engine::Sprite> iconAudioNone;
    bool isOpen = false;
    bool isShown = false;
};

} // namespace brindlemoor
