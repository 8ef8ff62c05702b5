// The top bar of a level: the goals as goal widgets, the moves or time left on the moves banner, the combo state,
// the pipette's slot and a small menu with the sound and quit buttons. Rewards won on the board fly into the
// goal they count for; during a won level's closing explosions the goals give way to its coin reward.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UiRect.h"
#include "foundation/utils/BaseBehaviour.h"
#include "foundation/utils/Pooler.h"

namespace Harrowfen::Utils {
class IPoolable;
class PoolableUI;
} // namespace Harrowfen::Utils

namespace engine {
class Node;
class RectTransform;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class BoardRewardIcon;
class Game;
class GameHeaderMenu;
class GoalItem;
class ItemPipette;
class LevelData;
class MovesBannerController;
class Storage;
class TLevel;
class TReward;

class GameHeader : public Harrowfen::Utils::BaseBehaviour {
public:
    /// The key under which the special goal's widget is kept.
    static constexpr std::string_view SPECIAL_KEY = "special";

    static void Describe(engine::Description<GameHeader>& type);

    GameHeader* Init(Game& owner);
    void OnLevelLoaded();
    void OnLevelUpdated();
    void OnLevelEnded();
    /// The back key that no dialog took: the quit question.
    void OnBackPress();

    /// Credits rewards won at a point of the board's world and flies their icons to the goals.
    virtual void AddRewards(glm::vec3 source, const std::vector<TReward>& rewards, float extraScale);
    /// Flies an icon from a point of the interface into a tray slot; `arrived` hears of its landing.
    void AddSpecialToStorage(glm::vec3 source, Storage& slot, std::shared_ptr<engine::Sprite> icon,
                             std::function<void(BoardRewardIcon&)> arrived);
    /// Drops a flying object from those the header gives back at its teardown.
    virtual void RemovePoolable(Harrowfen::Utils::IPoolable* item);
    /// A move was counted: the moves display pulses, unless the level is timed.
    void BlinkMoves();
    virtual void FinalSequenceStarted();
    virtual void FinalSequenceEnded();
    /// The goals give way to the coins the level pays.
    virtual void ShowCoinReward(int levelReward);
    /// One leftover move, or three seconds, off the banner.
    void ReduceMovesForReward();
    void HideGoals();
    bool HasSpecialRewardInProgress() const;
    /// Holds the header's banner still and opens the win dialog a moment later.
    engine::Routine PlayLevelWin(std::shared_ptr<LevelData> level);
    /// The skip area: the rest of the closing explosions are passed over.
    void OnSkipClick();
    void Destroy();

    /// The goal widget under a goal id, or null.
    GoalItem* Goal(const std::string& goalId) const;
    const std::map<std::string, engine::Ref<GoalItem>>& Goals() const { return goals; }
    bool InFinalSequence() const { return inFinalSequence; }
    /// The menu's column at the screen's left, where its button hangs below the bar and its items fold out; null on
    /// a level that does not show the menu.
    const engine::RectTransform* MenuColumn() const;
    /// What hangs below the bar on `level` once it has slid in: the menu button and the pipette's slot, where the
    /// level shows them. In the bar's units, from the bar's top left corner, y upwards.
    std::vector<engine::UiRect> HangingParts(const TLevel& level) const;

    engine::Ref<MovesBannerController> movesBanner;
    /// The coin-reward widget of the closing sequence, or none.
    engine::Ref<GoalItem> goalItemCoin;

private:
    void ReturnWidgets();
    LevelData* Level() const;
    /// A dialog over the closing sequence: the skip area and this bar give way to it.
    void OnDialogsChange();

    engine::Ref<engine::Node> mainHolder;
    engine::Ref<engine::Node> goalsHolder;
    engine::Ref<engine::Node> specialsHolder;
    engine::Ref<engine::Node> pipetteHolder;
    engine::Ref<GameHeaderMenu> menu;
    engine::Ref<engine::Node> SkipZone;
    engine::Ref<ItemPipette> pipetteStorage;
    std::vector<engine::Ref<Harrowfen::Utils::PoolableUI>> separators;
    std::map<std::string, engine::Ref<GoalItem>> goals;
    Harrowfen::Utils::Pooler::PoolableCache poolables;
    engine::Ref<Harrowfen::Utils::PoolableUI> noCombo;
    bool inFinalSequence = false;
    engine::Ref<Game> game;
};

} // namespace brindlemoor
