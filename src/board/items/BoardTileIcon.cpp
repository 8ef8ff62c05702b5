/*
 * Drives two pooled displays on a cell. The icon fits a picture into its card, grows it in Update
 * and, in the early levels, listens to the board's pick and drop events to start and stop a pulse.
 * The bar turns a count into a fraction of its maximum and passes that to a shader, which cuts the
 * picture off beyond that part of a turn. Both end their tweens in Destroy, before the object goes
 * back to the pool.
 */
#include "board/items/BoardTileIcon.h"

#include <algorithm>

#include "app/Controller.h"
#include "app/Model.h"
#include "board/Board.h"
#include "board/BoardPictures.h"
#include "board/pieces/Piece.h"
#include "board/tiles/BoardTile.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Utilities.h"
#include "levels/definition/TAddition.h"
#include "levels/definition/TTransition.h"
#include "levels/play/Game.h"

namespace brindlemoor {
namespace {

using Harrowfen::Utils::Utilities;

constexpr float PULSE_PUNCH = 1.2f;
constexpr float PULSE_SECONDS = 0.8f;
constexpr int PULSE_VIBRATO = 3;
constexpr float PULSE_BACK_SECONDS = 0.1f;

// Yields null without a game or a board, so callers test the result before they subscribe or
// unsubscribe.
Board* CurrentBoard() {
    const Game* game = Game::Instance();
    return game ? game->board.Get() : nullptr;
}

int CurrentLevelId() {
    const Model* model = Controller::Model();
    return model ? model->CurrentLevelId() : 0;
}

// The bar's picture is drawn only as far round as its progress, clockwise from the top.
constexpr const char* BAR_SHADER = "board/barCircle";
constexpr const char* BAR_VERTEX = R"(
precision highp float;
uniform mat4 viewProjection;
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec2 inUv0;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inAddColor;
out vec2 uv;
out vec4 tint;
out vec4 light;
void main() {
    gl_Position = viewProjection * vec4(inPosition, 1.0);
    uv = inUv0;
    tint = inColor;
    light = inAddColor;
}
)";
// _UVRemap turns the picture's part of the texture into 0..1, and subtracting 0.5 puts the origin
// in its middle. A pixel at d = (0.5, 0) gives a quarter turn; one at (-0.5, 0) gives -0.25, which
// is wrapped to 0.75. At a _Progress of 0.5 the first is drawn and the second discarded. The added
// light is multiplied by the result's alpha, so it leaves transparent pixels dark.
constexpr const char* BAR_FRAGMENT = R"(
precision mediump float;
uniform sampler2D mainTexture;
uniform vec4 color;
uniform vec4 _UVRemap;
uniform float _Progress;
in vec2 uv;
in vec4 tint;
in vec4 light;
out vec4 fragColor;
void main() {
    vec2 d = (uv - _UVRemap.xy) * _UVRemap.zw - vec2(0.5);
    float turn = atan(d.x, -d.y) / 6.2831853;
    if (turn < 0.0) turn += 1.0;
    if (turn > _Progress) discard;
    vec4 c = tint * color;
    vec4 result = texture(mainTexture, uv) * vec4(c.rgb * c.a, c.a);
    result.rgb += light.rgb * light.a * result.a;
    fragColor = result;
}
)";

// Created on first use and shared by all bars; what differs from bar to bar is set through each
// renderer.
const std::shared_ptr<engine::Material>& BarMaterial() {
    static std::shared_ptr<engine::Material> material;
    if (!material) {
        if (!engine::Shaders::Find(BAR_SHADER, false))
            engine::Shaders::Register({BAR_SHADER, BAR_VERTEX, BAR_FRAGMENT, {}, {{"color", glm::vec4(1)}}});
        material = engine::Material::Create(BAR_SHADER, "BarCircle");
    }
    return material;
}

} // namespace

void BoardTileIcon::Describe(engine::Description<BoardTileIcon>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("icon", &BoardTileIcon::icon);
    type.Field("preferredSize", &BoardTileIcon::preferredSize);
    type.Field("scaleAnim", &BoardTileIcon::scaleAnim);
    type.Field("animSpeed", &BoardTileIcon::animSpeed);
}
ENGINE_REGISTER(BoardTileIcon);

BoardTileIcon* BoardTileIcon::Init(const TAddition& shown, bool animated, int layer) {
    Utilities::SetLayer(this, layer, true);
    // Only the address is kept, so the addition has to live until Destroy clears it.
    addition = &shown;
    if (icon)
        if (auto picture = BoardPicture(shown.iconMini, false)) {
            icon->SetSprite(picture);
            animate = animated;
            timer = 0;
            // The smaller ratio keeps the whole picture inside the card: for 112 by 80 in 56 by 56
            // the ratios are 0.5 and 0.7, and 0.5 is used for both axes.
            targetScale = std::min(preferredSize.x / picture->size.x, preferredSize.y / picture->size.y);
            iconScale = glm::vec3(targetScale);
            icon->GetNode().SetLocalScale(animated ? glm::vec3(0) : iconScale * BaseScale());
        }
    if (CurrentLevelId() <= PULSE_LAST_LEVEL)
        if (Board* board = CurrentBoard()) {
            board->OnPiecePick.Add(this, &BoardTileIcon::OnPiecePick);
            board->OnPieceDrop.Add(this, &BoardTileIcon::OnPieceDrop);
            // Tells Destroy that there are handlers to remove.
            listening = true;
        }
    return this;
}

float BoardTileIcon::BaseScale() const {
    return engine::SPRITE_UNITS_PER_WORLD_UNIT;
}

void BoardTileIcon::Update() {
    if (!animate || !icon) return;
    timer += engine::Time::DeltaTime() * animSpeed;
    // The fallback shape is a straight rise capped at 1, reached after half a second at the
    // default animSpeed of 2.
    const float shape = scaleAnim.EvaluateOr(timer, std::min(timer, 1.0f));
    icon->GetNode().SetLocalScale(iconScale * shape * BaseScale());
    if (timer > 1) animate = false;
}

void BoardTileIcon::OnPiecePick(Piece* piece) {
    if (!piece || !addition || !piece->ContainsAdditionId(addition->id) || !icon) return;
    // Update would otherwise overwrite the pulse's scale in each frame until the growth ended.
    animate = false;
    pulse.Kill();
    // Also ends the shrinking tween that OnPieceDrop starts, which is not held in pulse.
    engine::Tween::KillTarget(icon->GetNode());
    // While a piece that carries it is held, the card's picture stands at its own size and beats well beyond it.
    icon->GetNode().SetLocalScale(glm::vec3(BaseScale()));
    // Repeats until OnPieceDrop or Destroy kills it.
    pulse = engine::Tween::PunchScale(icon->GetNode(), glm::vec3(BaseScale() * PULSE_PUNCH), PULSE_SECONDS,
                                      PULSE_VIBRATO, 1)
                .Ease(engine::Ease::OUT_BOUNCE)
                .Loops(-1);
}

void BoardTileIcon::OnPieceDrop(Piece* /*piece*/) {
    // A drop is announced to each listening icon, including those whose addition the piece did not
    // carry; these have no pulse and stay as they are.
    if (!pulse.IsActive() || !icon) return;
    pulse.Kill();
    pulse = {};
    engine::Tween::Scale(icon->GetNode(), glm::vec3(BaseScale()), PULSE_BACK_SECONDS);
}

void BoardTileIcon::Destroy() {
    pulse.Kill();
    pulse = {};
    if (icon) engine::Tween::KillTarget(icon->GetNode());
    if (listening)
        if (Board* board = CurrentBoard()) {
            board->OnPiecePick.Remove(this, &BoardTileIcon::OnPiecePick);
            board->OnPieceDrop.Remove(this, &BoardTileIcon::OnPieceDrop);
        }
    listening = false;
    addition = nullptr;
    animate = false;
    PoolableUI::Destroy();
}

void BoardTileBarCircle::Describe(engine::Description<BoardTileBarCircle>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
    type.Field("bar", &BoardTileBarCircle::bar);
}
ENGINE_REGISTER(BoardTileBarCircle);

BoardTileBarCircle* BoardTileBarCircle::Init(BoardTile& target, const TTransition& transition, int layer) {
    Utilities::SetLayer(this, layer, true);
    // To the left of the cell's cards.
    if (auto* rect = rectTransform()) rect->SetAnchoredPosition({PLACE.x, PLACE.y});
    // Changes only z; x and y are read back, so this has to follow the anchored placement above.
    GetNode().SetLocalPosition({GetNode().LocalPosition().x, GetNode().LocalPosition().y, PLACE.z});
    // A triggerRepeats of -1 means the cell's own state supplies the count. If that is -1 as well,
    // the maximum becomes 0 and the bar stays empty.
    int most = transition.triggerRepeats == -1 ? target.stateData.GetRepeat() : transition.triggerRepeats;
    if (most == -1) most = 0;
    if (bar) {
        engine::Tween::KillId(this);
        if (const auto& picture = bar->GetSprite()) {
            // Sorting the corners copes with a picture whose uv runs backwards. For a range of
            // 0.25 to 0.75 the shader gets an offset of 0.25 and a factor of 2, so 0.75 maps to 1.
            const glm::vec2 low(std::min(picture->uv.x, picture->uv.z), std::min(picture->uv.y, picture->uv.w));
            const glm::vec2 high(std::max(picture->uv.x, picture->uv.z), std::max(picture->uv.y, picture->uv.w));
            const glm::vec2 span = high - low;
            const auto inverse = [](float width) { return width < 1e-6f ? 1.0f : 1 / width; };
            bar->SetMaterial(BarMaterial());
            bar->SetMaterialVector("_UVRemap", {low.x, low.y, inverse(span.x), inverse(span.y)});
        }
    }
    // Needed before SetValue, which divides by it.
    valueMax = most;
    SetValue(0);
    return this;
}

// With a maximum of 3, a value of 2 gives about 0.67 and a value of 5 is held at 1.
float BoardTileBarCircle::ProgressOf(int v) const {
    return valueMax > 0 ? std::clamp(float(v) / float(valueMax), 0.0f, 1.0f) : 0.0f;
}

void BoardTileBarCircle::Show(float shown) {
    progress = shown;
    if (bar) bar->SetMaterialFloat("_Progress", shown);
}

void BoardTileBarCircle::SetValue(int v) {
    value = v;
    // A tween left by AnimateValue would otherwise write over this value at its next step.
    engine::Tween::KillId(this);
    Show(ProgressOf(v));
}

void BoardTileBarCircle::AnimateValue(int v) {
    value = v;
    engine::Tween::KillId(this);
    // The tween's functions hold this reference instead of a bare pointer, so they do nothing once
    // the bar is gone. The tween starts from the progress now shown, so a new value during an
    // animation carries on without a jump.
    engine::Ref<BoardTileBarCircle> self(this);
    engine::Tween::To(
        *this, [self] { return self ? self->progress : 0.0f; },
        [self](float shown) {
            if (self) self->Show(shown);
        },
        ProgressOf(v), ANIMATE_SECONDS)
        .Id(this);
}

void BoardTileBarCircle::Destroy() {
    engine::Tween::KillId(this);
    PoolableUI::Destroy();
}

} // namespace brindlemoor
