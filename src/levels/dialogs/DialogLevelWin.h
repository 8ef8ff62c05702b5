// A won level's reward: its coins counted into the header, the note card flying to the notes counter, and the
// choice of the next level or the way back to the world.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "levels/play/GameModel.h"
#include "presentation/dialogs/DialogBase.h"

namespace engine {
class ClipPlayer;
class Image;
class Label;
class RectTransform;
} // namespace engine

namespace brindlemoor {

class LevelData;

class DialogLevelWin : public DialogBase {
public:
    enum class CollectType : std::int32_t { COLLECT = 0, COLLECT_NEXT = 1, COLLECT_QUIT = 2 };

    static constexpr const char* ANIMATION_COLLECT = "Hide";
    static constexpr const char* ANIMATION_REST = "Rest";
    static constexpr int TUTORIAL_STEP_COLLECT_NOTE = 100;
    static constexpr int COINS_PER_FLYING_COIN = 8;
    static constexpr int MAX_FLYING_COINS = 10;
    static constexpr float COIN_BURST_SECONDS = 0.66f;
    static constexpr float WORLD_OPEN_SECONDS = 0.5f;

    static void Describe(engine::Description<DialogLevelWin>& type);

    using DialogBase::Init;

    /// The coins of a won level: its reward, and one for each move left, or for each `secondsForCoin` (or part of
    /// them) left of a timed level.
    static int MovesBonus(const LevelData& level, int secondsForCoin, int* secondsLeft = nullptr);

    void Init(const LevelData& level, LevelEndReason reason);
    void Show() override;
    void Hide() override;
    /// The show clip has come so far that the dialog takes input; the header shows the amounts before the reward.
    void OnShowHeader();
    void OnHide() {}
    void OnNextLevelClick();
    void OnExitGameClick();
    void OnShadeClick() override;
    bool OnBackPress() override { return false; }
    void Destroy() override;

    int TotalReward() const { return totalReward; }
    bool Ready() const { return ready; }
    bool Collected() const { return collected; }

private:
    engine::Routine CollectReward(CollectType type);
    engine::Routine SpawnCoins();
    engine::Routine PostIt();
    void StartCollect(CollectType type);

    engine::Ref<engine::ClipPlayer> animator;
    engine::Ref<engine::RectTransform> postIt;
    glm::vec3 tangent1{1, 0, 0};
    glm::vec3 tangent2{0, -1, 0};
    float speed = 1.5f;
    engine::Ref<engine::Label> coinRewardText;
    engine::Ref<engine::Image> coinIcon;
    engine::Ref<engine::ClipPlayer> coinAnimator;
    engine::Ref<engine::Label> nextLevelNumber;
    glm::vec3 postItStartPosition{0};
    /// The won level, while the dialog shows it.
    const LevelData* level = nullptr;
    engine::RoutineHandle postItCoroutine;
    engine::RoutineHandle coinsCoroutine;
    bool collected = false;
    bool exiting = false;
    bool ready = false;
    int initialCoins = 0;
    int initialNotes = 0;
    int movesBonus = 0;
    int secondsDiff = 0;
    int totalReward = 0;
};

} // namespace brindlemoor
