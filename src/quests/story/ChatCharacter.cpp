/*
 * Drives a pooled portrait figure: its clothes, its mood, its gaze and its blinking. OnCreate
 * records the template's scale and Bind finds the parts; Init then runs for each use and dresses
 * the figure from the save game. SetState and LookAt both work through _eyesOffset, which
 * UpdateEyes writes to the eyes' own material, the one gliding there and the other jumping.
 * Destroy puts mood and lids back before the figure returns to the pool, since the same object is
 * used again.
 */
#include "quests/story/ChatCharacter.h"

#include "app/Controller.h"
#include "app/Model.h"
#include "engine/animation/StateMachine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Skeleton.h"
#include "engine/scene/Node.h"
#include "quests/book/OrrinOutfit.h"
#include "quests/quests/QuestManager.h"
#include "world/agents/Eyes.h"

namespace brindlemoor {

namespace {
constexpr float EYE_GLIDE_SECONDS = 0.5f;
constexpr float FIRST_BLINK_SECONDS = 2.5f; // a character fresh from the pool looks a moment before it blinks
/// The face is found between the eyes, where the lids' joints sit; a rig without them is framed by its head.
constexpr std::string_view EYE_JOINTS[] = {"Lid_L", "Lid_R"};
constexpr std::string_view HEAD_JOINT = "Head";

// Searches depth first, the node itself included, and gives the first match or null.
const engine::Node* FindByName(const engine::Node& node, std::string_view name) {
    if (node.Name() == name) return &node;
    for (const auto& child : node.Children())
        if (const engine::Node* found = FindByName(*child, name)) return found;
    return nullptr;
}
} // namespace

void MoodStateData::Describe(engine::Description<MoodStateData>& type) {
    type.Field("id", &MoodStateData::id);
    type.Field("eyes", &MoodStateData::eyes);
}

void ChatCharacter::Describe(engine::Description<ChatCharacter>& type) {
    type.Base<Harrowfen::Utils::Poolable>();
    type.Field("states", &ChatCharacter::states);
    type.Operation("SetState", &ChatCharacter::SetState);
    type.Operation("OnAnimatorEvent", &ChatCharacter::OnAnimatorEvent);
}
ENGINE_REGISTER(ChatCharacter);

void ChatCharacter::OnCreate() {
    // Taken at creation, while the node still has its template's scale; Init puts it back for each
    // use.
    size = GetNode().LocalScale();
    Bind();
}

void ChatCharacter::Bind() {
    // The animator doubles as the sign that the parts are bound, so the call from Init does
    // nothing after a successful one from OnCreate.
    if (animator) return;
    engine::Node& node = GetNode();
    animator = node.GetComponent<engine::StateMachine>();
    outfit = node.GetComponent<OrrinOutfit>();
    if (auto* skeleton = node.GetComponentInChildren<engine::Skeleton>(true)) {
        if (engine::Node* eyesNode = skeleton->GetNode().FindChild("Eyes"))
            eyes = eyesNode->GetComponent<engine::Renderer>();
        // The fists are for running: a portrait never shows them. The shut lids show only while it blinks.
        if (engine::Node* fists = skeleton->GetNode().FindChild("HandsFist")) fists->SetActive(false);
        eyelids = skeleton->GetNode().FindChild("Eyelids");
        blinker.Open(eyelids.Get(), FIRST_BLINK_SECONDS);
    }
}

void ChatCharacter::Update() {
    blinker.Step(eyelids.Get(), engine::Time::DeltaTime(), blinkChance);
}

ChatCharacter* ChatCharacter::Init() {
    GetNode().SetLocalScale(size);
    Bind();
    // Asked for once and kept through later uses of the pooled figure.
    if (!matEyes && eyes) matEyes = eyes->MaterialInstance();
    if (outfit) {
        Model* game = Controller::Model();
        // A copy, so emptying the hands below does not touch the look stored in the save game.
        Look look = game && game->GameSave() ? game->GameSave()->character : Look::GetDefault();
        look.propId = Look::NONE;
        outfit->SetLook(look);
    }
    // A portrait is lit as a face, not as a figure out in the world's sun: no hat's brim darkens the eyes.
    std::vector<engine::MeshRenderer*> renderers;
    // Gathered after the outfit is set, so that renderers which dressing may have added are
    // covered too.
    GetNode().GetComponentsInChildren(renderers, true);
    for (engine::MeshRenderer* renderer : renderers) renderer->SetCastShadows(false);
    return this;
}

// Averages the eye joints that are found: lids at x 0.2 and 0.4 give 0.3, and a single lid gives
// its own place. Without lids it falls back to the head, and without a head to the figure's node.
glm::vec3 ChatCharacter::FacePosition() const {
    glm::vec3 eyes{0};
    int found = 0;
    for (std::string_view joint : EYE_JOINTS)
        if (const engine::Node* eye = FindByName(GetNode(), joint)) {
            eyes += eye->Position();
            ++found;
        }
    if (found > 0) return eyes / static_cast<float>(found);
    const engine::Node* head = FindByName(GetNode(), HEAD_JOINT);
    return head ? head->Position() : GetNode().Position();
}

void ChatCharacter::SetState(const std::string& state) {
    if (states.empty()) return;
    // The first mood stands in for an unknown name, which is why an empty list has to return
    // before this.
    const MoodStateData* mood = &states.front();
    for (const MoodStateData& each : states)
        if (each.id == state) {
            mood = &each;
            break;
        }
    // A trigger for the state already playing is not sent, as it would have no change to make and
    // could stay set.
    if (animator && !animator->CurrentState(0).IsName(mood->id)) animator->SetTrigger(mood->id);
    // The glide starts from wherever the eyes are now. Its target is this object, which is how
    // LookAt and Destroy can end it.
    engine::Tween::To(
        *this, [this] { return _eyesOffset; },
        [this](glm::vec2 value) {
            _eyesOffset = value;
            UpdateEyes();
        },
        mood->eyes, EYE_GLIDE_SECONDS)
        .Id(QuestManager::ViewTweens());
}

void ChatCharacter::LookAt(glm::vec2 offset) {
    // The glide has to end first, or its next step would overwrite the offset set here.
    engine::Tween::KillTarget(*this);
    _eyesOffset = offset;
    UpdateEyes();
}

void ChatCharacter::UpdateEyes() {
    if (matEyes) matEyes->SetTextureOffset(engine::MAIN_TEXTURE, _eyesOffset);
}

void ChatCharacter::Destroy() {
    StopAllRoutines();
    // A glide left running would go on moving the eyes of a figure that is in the pool or already
    // in use again.
    engine::Tween::KillTarget(*this);
    if (!states.empty() && animator) animator->SetTrigger(states.front().id);
    // Opens the lids in case the figure is sent off in the middle of a blink, and restores the
    // pause before the first one.
    blinker.Open(eyelids.Get(), FIRST_BLINK_SECONDS);
    Poolable::Destroy();
}

} // namespace brindlemoor
