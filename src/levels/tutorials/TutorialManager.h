// The level's tutorial steps, read from the level: after the game becomes ready and after every committed move it
// shows the steps whose filters pass, dimming the screen, lifting tray slots and cells above the shade, and
// pointing, narrating and demonstrating; while a step shows, the board asks it which taps, picks and drops to take.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <glm/vector_relational.hpp>

#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/utils/BaseBehaviour.h"
#include "levels/definition/TutorialNode.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
} // namespace engine

namespace Harrowfen::Utils {
class PoolableUI;
}

namespace brindlemoor {

class BoardTile;
class Game;
class Piece;
class TutorialNarrator;
class TutorialReceipe;

class TutorialManager : public Harrowfen::Utils::BaseBehaviour {
public:
    enum class TutorialStates : int { NONE = 0, ACTIVE = 1, ACTIVE_MODAL_ALL = 2, ACTIVE_MODAL_NODE = 4 };

    static constexpr float SHADE_FADE_SECONDS = 0.3f;
    /// A step shown again after a move fades its shade out and in when its first item waits longer than this.
    static constexpr float SHADE_REFRESH_DELAY = 0.6f;
    static constexpr float ARROW_DELAY = 1;
    static constexpr float HAND_DELAY = 1;
    static constexpr float TAP_ANCHOR_SCALE = 0.01f;

    static void Describe(engine::Description<TutorialManager>& type);

    /// Binds to the level scene's root; before the root itself is initialised, so that a step is built before
    /// the board places the chosen boosters.
    void Init(Game* game);
    void Destroy();

    bool HasTutorial() const { return tutorialState > TutorialStates::NONE; }
    bool HasModalTutorial() const { return tutorialState > TutorialStates::ACTIVE; }
    bool AllowTap() const { return allowTap; }
    BoardTile* ForceDropTarget() const;
    /// The layers that tutorials lift things into.
    static bool IsInTutorialLayer(int layer);

    /// A tap on the shade: the first narrator that wants it takes it.
    void OnShadeClick();
    /// Clears the step shown, and nothing shows again before the next move.
    void CloseTutorial();
    /// Clears the step shown and, unless `destroyOnly`, builds every step whose filter passes.
    void HandleTutorial(bool destroyOnly);

    void OnGameLoadStart();
    void OnGameReady();
    void OnMove();
    void OnGameEnd();

    /// Raised when a step is closed; the board then settles again.
    engine::Event<> OnTutorialClose;

    const std::vector<Harrowfen::Utils::PoolableUI*>& TutorialItems() const { return tutorialItems; }
    TutorialReceipe* Receipe() const { return receipe; }
    engine::Image* Shade() const;
    engine::RectTransform* TutorialView() const;
    engine::Camera* TutorialCamera() const;

protected:
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct Pass;
    /// The box in which a set of rectangles shows in some space.
    struct Extent {
        glm::vec2 low{std::numeric_limits<float>::max()};
        glm::vec2 high{std::numeric_limits<float>::lowest()};
        bool Empty() const { return low.y > high.y; }
        bool Contains(glm::vec2 at) const {
            return glm::all(glm::greaterThanEqual(at, low) && glm::lessThanEqual(at, high));
        }
    };
    void BuildItem(const ContentNode& item, Pass& pass);
    void UpdateShade(TutorialStates before, const Pass& pass);
    void SetDefaultLayers();
    void ReleaseItems();
    void OnPiecePick(Piece* piece);
    void OnPieceDrop(Piece* piece);
    /// A point of the tutorial view where a world point of the board shows on screen.
    glm::vec3 BoardToView(glm::vec3 world);
    /// Where a world point of the board shows on screen, in the tutorial view's own units; none without a camera.
    std::optional<glm::vec2> BoardToViewLocal(glm::vec3 world);
    /// The same in the units of any rectangle of a screen canvas.
    std::optional<glm::vec2> BoardToLocal(glm::vec3 world, const engine::RectTransform& space);
    /// A point of the tutorial view by its part of the view's width and height.
    glm::vec2 ViewPoint(glm::vec2 anchor) const;
    /// Widens `extent` to the rectangle of a node of the board's canvas, as it shows in `space`.
    void Cover(Extent& extent, const engine::Node& node, const engine::RectTransform& space);
    /// For a point of the view that an item aims within the board: the middle of `preferred`, or else of the lifted
    /// cell nearest to it, as the board shows now; none for a point beside the board or with nothing lifted.
    std::optional<glm::vec2> OnLiftedCell(glm::vec2 aimed, const BoardTile* preferred);
    /// Spans the recipe holder over the room above the board that the level keeps for a strip, as wide as the
    /// strip shown, and shrinks a strip wider than the room.
    void PlaceReceipe();
    /// Moves Orrin's panel off the board where the screen has room for it above or below the board, and else out of
    /// the way of the cells and slots that the step lifts.
    void PlaceNarrator(TutorialNarrator& narrator);
    /// What the level's header covers in the tutorial view's units; none without a header.
    std::optional<Extent> HeaderSpan() const;
    void FollowWorldCamera();

    engine::Ref<engine::Image> shade;
    engine::Ref<engine::Camera> tutorialCamera;
    engine::Ref<engine::Camera> tutorialUICamera;
    engine::Ref<engine::RectTransform> tutorialView;
    engine::Ref<engine::RectTransform> receipeHolder;
    float shadeOpacity = 0.6f;

    engine::Ref<Game> game;
    TutorialStates tutorialState = TutorialStates::NONE;
    int _tutorialLayer = -1;
    int _defaultLayer = -1;
    std::vector<TutorialNode>* _tutorialNodes = nullptr;
    std::vector<Harrowfen::Utils::PoolableUI*> tutorialItems;
    TutorialReceipe* receipe = nullptr;
    /// Where the board stood when the strip was last placed over it: its position and scale.
    glm::vec4 receipeBoardPlace{0};
    engine::Ref<BoardTile> forceDropTarget;
    /// The cells and tray slots that the steps shown lift above the shade.
    std::vector<Int2> liftedTiles;
    std::vector<int> liftedSlots;
    bool allowTap = true;
    bool shadeClickable = false;
    engine::Tween shadeTween;
    /// `shadeTween` is the fade that ends a step and switches the tutorial's view and camera off.
    bool shadeClosing = false;
    engine::Sequence shadeSequence;
    /// The definition whose nodes are shown, kept while they are.
    std::shared_ptr<void> nodesOwner;
};

} // namespace brindlemoor
