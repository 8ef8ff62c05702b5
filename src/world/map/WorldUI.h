// The world's heads-up layer: Play (or Return during a visit), the book with its badge, the inbox, the reward
// wheel, the offers and a full-screen shade, all of which slide away while the story takes the screen.
#pragma once

#include <cstdint>

#include "app/SceneData.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/utils/BaseBehaviour.h"

namespace engine {
class Button;
class Camera;
class ClipPlayer;
class Image;
class Node;
class RectTransform;
struct PointerEvent;
} // namespace engine

namespace brindlemoor {

class BadgeCounter;
class Localize;
class OrrinFinder;
class TaskData;
class World;

class WorldUI : public Harrowfen::Utils::BaseBehaviour {
public:
    /// The story's reasons to take the screen, one bit each.
    enum class CinematicState : std::int32_t {
        LOGBOOK = 1,
        PANNING = 2,
        CUTSCENE = 4,
        MODEL = 8,
        AUTOCOMPLETE_TASK = 16,
    };

    static void Describe(engine::Description<WorldUI>& type);

    /// The scene's HUD while a world is open, or none.
    static WorldUI* Current();

    void Init(WorldSceneData data);
    void OnWorldInit(WorldSceneData data);
    void Destroy();

    void CinematicStateSet(CinematicState state);
    void CinematicStateClear(CinematicState state);
    /// Every state at once, without a slide.
    void CinematicStateClear();
    bool HasCinematics() const { return cinematic != 0; }
    void SetVisibility(bool visible, bool instant);

    void ShadeShow(float delay);
    void ShadeHide();

    /// Touches on the world, from the input surface.
    void OnPress(int id, const engine::PointerEvent& data);
    void OnRelease(int id, const engine::PointerEvent& data);

    void OnPlayClick();
    void OnReturnClick();
    void OnBookClick();
    void OnInboxClick();
    void OnWheelClick();
    void OnGodClick();
    void OnWheelChange(bool enabled);
    void OnOfferChange();
    void OnTradeUpdate();
    void OnTasksChange(TaskData* task, bool instant);
    void OnInventoryChange();
    void OnAchievementsChange();
    void UpdateBookCounter();

    engine::Camera* CameraUI() const;
    OrrinFinder* GetOrrinFinder() const;
    engine::Button* ButtonBook() const;
    engine::Button* ButtonInbox() const;
    engine::Button* ButtonWheel() const;
    /// Play while it shows, else Return.
    engine::Button* ButtonPlay() const;
    bool IsWheelActive() const;

    int bookUnlockLevel = 2;
    int inboxUnlockLevel = 4;

protected:
    void OnDestroy() override;

private:
    void SetCinematic(std::int32_t value);
    engine::Routine AskPermission();
    engine::Routine OpenOfferLater();

    engine::Ref<engine::Camera> cameraUI;
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<engine::ClipPlayer> cinematicAnimation;
    engine::Ref<engine::Image> shade;
    engine::Ref<engine::Node> godModeButton;
    engine::Ref<engine::Button> buttonPlay;
    engine::Ref<engine::Button> buttonReturn;
    engine::Ref<Localize> buttonPlayText;
    engine::Ref<engine::Button> buttonBook;
    engine::Ref<BadgeCounter> bookCounter;
    engine::Ref<engine::Button> buttonInbox;
    engine::Ref<engine::Button> buttonWheel;
    engine::Ref<engine::RectTransform> offersHolder;
    engine::Ref<OrrinFinder> orrinFinder;

    std::int32_t cinematic = 0;
    engine::Ref<World> world;
    bool offerOpenAuto = false;
    bool inited = false;
    static inline bool askedForPermission = false;
};

/// Points to the avatar when he walks off the screen.
class OrrinFinder : public Harrowfen::Utils::BaseBehaviour {
public:
    static void Describe(engine::Description<OrrinFinder>& type);

    void SetCharacter(engine::Node* character);

private:
    engine::Ref<engine::Image> arrow;
    engine::Ref<engine::Camera> cameraUI;
    engine::Ref<engine::Node> orrin;
    bool prevVisible = false;
};

} // namespace brindlemoor
