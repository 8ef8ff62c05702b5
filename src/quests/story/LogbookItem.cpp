/*
 * Shows one speaker of a dialogue: a portrait, a name, a line typed out letter by letter, and the
 * answers. SetData loads a line and starts Typing, EndTyping shows the rest and picks a waiting
 * state, and TrySkip or OnChoiceClick acts on a tap by that state, moving to the next line through
 * SetData or to the next node through Advance. A live portrait stands on a stage of the item's
 * own, drawn into a texture by a camera that follows the face. SetData, TrySkip and Remove stop
 * running routines before starting new ones, so that two never type at once.
 */
#include "quests/story/LogbookItem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "app/Controller.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/animation/StateMachine.h"
#include "engine/animation/Tween.h"
#include "engine/core/Assets.h"
#include "engine/core/Description.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "foundation/utils/Int32Math.h"
#include "foundation/utils/Pooler.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/localization/Localize.h"
#include "quests/book/BookWorld.h"
#include "quests/quests/StoryNode.h"
#include "quests/quests/TaskData.h"
#include "quests/story/ChatCharacter.h"
#include "quests/story/DialogLogbook.h"
#include "quests/story/LogbookItemChoice.h"

namespace brindlemoor {
namespace {

using State = LogbookItem::LogbookItemState;

constexpr std::string_view TUTORIAL_STEP_LOGBOOK_TAP = "tutorial_step_logbook_tap";
/// The stage's camera looks at the speaker's face from in front, level with the eyes, a little below them so
/// that the hair and hat show above.
constexpr glm::vec3 CAMERA_FROM_FACE{0, 0.02f, -1.15f};
constexpr glm::vec3 LOOK_FROM_FACE{0, -0.04f, 0};
/// How fast the camera follows the face as the pose moves it, per second.
constexpr float FOLLOW_RATE = 8;
/// The triggers of the arrow that says there is more.
constexpr const char* INDICATOR_SHOW = "Show";
constexpr const char* INDICATOR_HIDE = "Hide";

} // namespace

void LogbookItemBase::Describe(engine::Description<LogbookItemBase>& type) {
    type.Base<Harrowfen::Utils::PoolableUI>();
}
ENGINE_REGISTER(LogbookItemBase);

void LogbookItem::Describe(engine::Description<LogbookItem>& type) {
    type.Base<LogbookItemBase>();
    type.Field("character", &LogbookItem::character);
    type.Field("textName", &LogbookItem::textName);
    type.Field("text", &LogbookItem::text);
    type.Field("choiceHolder", &LogbookItem::choiceHolder);
    type.Field("choiceGroup", &LogbookItem::choiceGroup);
    type.Field("skip", &LogbookItem::skip);
    type.Field("_animation", &LogbookItem::_animation);
    type.Field("typewriterDelay", &LogbookItem::typewriterDelay);
    type.Field("typewriterSpeed", &LogbookItem::typewriterSpeed);
    type.Field("portraitBlank", &LogbookItem::portraitBlank);
    type.Field("live", &LogbookItem::live);
    type.Field("stagePosition", &LogbookItem::stagePosition);
    type.Field("replacementShader", &LogbookItem::replacementShader);
    type.Operation("OnClick", &LogbookItem::OnClick);
}
ENGINE_REGISTER(LogbookItem);

// Resets what a pooled item may have kept from its last use. The line itself comes later, with
// SetData.
LogbookItem* LogbookItem::Init(std::shared_ptr<TaskData> shown) {
    task = std::move(shown);
    if (engine::Node* stage = scene.Get()) stage->SetActive(false);
    if (engine::RectTransform* rect = rectTransform()) rect->SetAnchoredPosition({0, 0});
    // Makes the first line wait for the item to appear; Typing clears it after that wait, so later
    // lines start at once.
    delayTyping = true;
    state = State::INTRO;
    if (engine::StateMachine* indicator = skip.Get()) {
        indicator->Play("HIDDEN", 0, 0);
        // A trigger left from an earlier use would move the arrow out of its hidden state again.
        for (const char* trigger : {INDICATOR_SHOW, INDICATOR_HIDE}) indicator->ResetTrigger(trigger);
    }
    Show();
    return this;
}

void LogbookItem::Show() {
    if (engine::ClipPlayer* clips = _animation.Get()) {
        if (engine::ClipState* clip = clips->State(CLIP_SHOW)) clip->SetSpeed(1);
        clips->Play(CLIP_SHOW);
    }
}

// Loads line number index of the node; a null node sends the speaker away instead. It is called
// for a new node and again for each further line of the same one.
void LogbookItem::SetData(const Node* shown, int index) {
    if (!shown) {
        Remove();
        return;
    }
    textIndex = index;
    state = State::INTRO;
    // Answers of the node before must go first, as new ones are added to the same list below.
    ClearChoices();
    if (engine::RectTransform* holder = choiceHolder.Get()) holder->GetNode().SetActive(false);
    node = shown;
    if (index >= 0 && index < static_cast<int>(node->texts.size()))
        if (Localize* label = text.Get()) label->SetText(node->texts[static_cast<std::size_t>(index)].l10n);
    if (node->person) {
        if (Localize* label = textName.Get()) label->SetText(node->person->name);
    }
    ShowFace(*node);
    // Answers are made ready with the last line and not before: of three lines, the one at index 2
    // brings them. EndTyping shows them once the line is out.
    if (IsLastText() && node->choices && !node->choices->empty()) {
        SetIndicator(INDICATOR_HIDE);
        engine::Node* holder = choiceHolder.Get() ? &choiceHolder->GetNode() : nullptr;
        if (engine::CanvasGroup* group = choiceGroup.Get()) group->SetInteractable(true);
        if (holder) holder->SetActive(true);
        const std::vector<NodeAction> actions = node->actions ? *node->actions : std::vector<NodeAction>{};
        int order = 0;
        for (const NodeChoice& choice : *node->choices) {
            const char* key = choice.type == NodeChoice::Type::FACEBOOK ? "LogbookItemChoiceFB" : "LogbookItemChoice";
            auto* button = Harrowfen::Utils::Pooler::Spawn<LogbookItemChoice>(key, holder);
            // A button that cannot be spawned is left out and takes no number: if the second of
            // three fails, the others get 0 and 1.
            if (!button) continue;
            button->Init(choice, [this](const NodeChoice& picked) { OnChoiceClick(picked); }, order++, actions);
            choices.emplace_back(button);
        }
    }
    // The caller may be a routine of this item, as when EndTyping moves on by itself; such a
    // caller has to return right after SetData.
    StopAllRoutines();
    StartRoutine(Typing());
}

// Tries the live character first and falls through to a still picture when the person has no
// template, or when the stage or the character cannot be made.
void LogbookItem::ShowFace(const Node& shown) {
    engine::Image* face = character.Get();
    engine::RawImage* picture = live.Get();
    const PersonData* person = shown.person.get();
    if (!person || person->template_.empty()) ReleaseCharacter();
    if (person && !person->template_.empty()) {
        // A character already on the stage stays, whoever the node names: only the mood changes.
        engine::Node* stage = chatCharacter ? nullptr : Stage();
        if (stage) {
            stage->SetActive(true);
            if (auto* made = Harrowfen::Utils::Pooler::Spawn<ChatCharacter>(person->template_, objectHolder.Get())) {
                chatCharacter = made->Init();
                made->GetNode().SetLocalRotation(glm::quat(glm::radians(glm::vec3(0, 180, 0))));
                // Forgets the last speaker's face, and the follow of 1 sets the camera straight on
                // the new one, so it does not drift over from the old place.
                framedFace.reset();
                Frame(*made, 1);
            }
        }
        if (ChatCharacter* speaker = chatCharacter.Get()) {
            speaker->SetState(shown.personAnimation);
            // Without drawing (a test that draws nothing) the stage is played but not pictured.
            if (!rtImage && engine::Graphics::Started()) {
                rtImage = engine::RenderTexture::Create(PictureSize(picture));
                if (engine::Camera* camera = sceneCamera.Get()) camera->SetReplacementShader(replacementShader);
            }
            // Set again for each node; without a render texture the target is null.
            if (engine::Camera* camera = sceneCamera.Get()) camera->SetTarget(rtImage.get());
            if (picture) {
                picture->SetTexture(rtImage ? rtImage->ColorTexture() : nullptr);
                picture->GetNode().SetActive(true);
            }
            if (face) face->GetNode().SetActive(false);
            return;
        }
    }
    if (picture) picture->GetNode().SetActive(false);
    if (!face) return;
    face->GetNode().SetActive(true);
    std::shared_ptr<engine::Sprite> still;
    if (person && !person->image.empty()) still = engine::Assets::Load<engine::Sprite>(person->image);
    // The order is the person's own image, then the blank portrait, and no sprite at all for a
    // node without a person.
    face->SetSprite(person ? (still ? still : portraitBlank) : nullptr);
}

glm::ivec2 LogbookItem::PictureSize(const engine::RawImage* picture) {
    // The stage is drawn at the size the picture takes on screen; a picture not laid out yet takes a square.
    const auto* rect = picture ? picture->GetNode().GetComponent<engine::RectTransform>() : nullptr;
    const glm::vec2 size = rect ? rect->Size() : glm::vec2(0);
    // Under one pixel either way counts as not laid out. A picture of 511.6 by 300.2 gives a 512
    // by 300 stage.
    if (size.x < 1 || size.y < 1) return {STAGE_PIXELS, STAGE_PIXELS};
    return {Harrowfen::Utils::RoundToInt32(size.x), Harrowfen::Utils::RoundToInt32(size.y)};
}

// Built when first needed and then reused. It is kept across scene loads, so it lives until the
// item's destructor removes it.
engine::Node* LogbookItem::Stage() {
    if (!scene) {
        engine::Node* made = engine::Scenes::InstantiateTemplate("LogbookStage");
        if (!made) return nullptr;
        engine::Scenes::KeepAcrossLoads(*made);
        made->SetPosition(stagePosition);
        scene = made;
        sceneCamera = made->GetComponentInChildren<engine::Camera>(true);
        objectHolder = made->FindChild("Holder");
    }
    // A template without a "Holder" has nowhere to put a character, so it counts as no stage and
    // the still picture is used.
    return objectHolder ? scene.Get() : nullptr;
}

// Moves the framed point toward the face by the share follow, then places and aims the camera from
// that point. With follow 0.25, a framed x of 0 and a face at 0.4, the new x is 0.1; a follow of
// 1, or no framed point yet, jumps to the face.
void LogbookItem::Frame(const ChatCharacter& speaker, float follow) {
    engine::Camera* camera = sceneCamera.Get();
    if (!camera) return;
    // People differ in height, and a mood's pose moves the face (bent to a phone, it leans aside): the camera
    // finds the face wherever the rig carries it, and follows it as it moves.
    const glm::vec3 face = speaker.FacePosition();
    framedFace = follow < 1 && framedFace ? glm::mix(*framedFace, face, follow) : face;
    camera->GetNode().SetPosition(*framedFace + CAMERA_FROM_FACE);
    camera->GetNode().LookAt(*framedFace + LOOK_FROM_FACE);
}

void LogbookItem::LateUpdate() {
    const ChatCharacter* speaker = chatCharacter.Get();
    if (!speaker) return;
    // The exponential makes the pace independent of the frame rate. At 60 frames a second a step
    // covers about 0.125 of the distance and at 30 about 0.234, which is also what two steps at 60
    // come to.
    Frame(*speaker, 1 - std::exp(-FOLLOW_RATE * engine::Time::DeltaTime()));
}

void LogbookItem::ReleaseCharacter() {
    Harrowfen::Utils::Pooler::DestroyPoolable(chatCharacter);
    // The stage is hidden rather than destroyed, ready for the next live speaker.
    if (engine::Node* stage = scene.Get()) stage->SetActive(false);
}

LogbookItem::~LogbookItem() {
    // The camera was given a bare pointer to the item's render texture, so it is cut loose before
    // the texture goes with the item.
    if (engine::Camera* camera = sceneCamera.Get()) camera->SetTarget(nullptr);
    if (engine::Node* stage = scene.Get()) stage->Destroy();
}

bool LogbookItem::IsLastText() const {
    // A node without lines counts as at its last one: its size of 0 gives -1, which index 0
    // already passes.
    return node && textIndex >= static_cast<int>(node->texts.size()) - 1;
}

// Counts the characters as laid out on the label, not those of the stored text; without a label
// the count is 0, which ends the typing at once.
int LogbookItem::CharacterCount() const {
    const Localize* label = text.Get();
    engine::Label* shown = label ? label->textObject() : nullptr;
    return shown ? static_cast<int>(shown->Layout().CharacterCount()) : 0;
}

void LogbookItem::ShowCharacters(int count) {
    const Localize* label = text.Get();
    if (engine::Label* shown = label ? label->textObject() : nullptr) shown->SetMaxVisibleCharacters(count);
}

// Raises the number of visible characters frame by frame, then passes to EndTyping. That is a
// routine of its own so that a tap can start it too, with autoAdvance set.
engine::Routine LogbookItem::Typing() {
    if (AudioManager* audio = Controller::AudioManager())
        audio->PlayOneShot(AudioManager::SoundEventName::conversation, GetNode().Position());
    state = State::TYPING;
    charactersTyped = 0;
    ShowCharacters(0);
    if (delayTyping) {
        co_await engine::Seconds{typewriterDelay};
        delayTyping = false;
    }
    for (;;) {
        // Measured anew in each frame, so a layout that changes during the typing still gets the
        // right end.
        const int count = CharacterCount();
        const Localize* label = text.Get();
        const engine::Label* shown = label ? label->textObject() : nullptr;
        if (!shown || shown->MaxVisibleCharacters() >= count) break;
        // Adds at least one whole character per frame, so a low speed or a zero frame time cannot
        // stall the line. At 1.5 characters a frame the sums 1.5, 3, 4.5 and 6 show 2, 3, 5 and 6
        // characters.
        charactersTyped += std::max(typewriterSpeed * engine::Time::DeltaTime(), 1.0f);
        ShowCharacters(std::min(count, static_cast<int>(std::ceil(charactersTyped))));
        co_await engine::NextFrame{};
    }
    StartRoutine(EndTyping(false));
}

// Completes the line and decides what the item waits for. With autoAdvance, after a tap in
// mid-line, it goes on by itself after a few frames: a tap during the first of two lines fills it
// in and then starts the second. Answers, or a last line leading nowhere, still wait for the
// player.
engine::Routine LogbookItem::EndTyping(bool autoAdvance) {
    // Lets one ending through per line: the state has left TYPING by the time a second one could
    // run.
    if (state != State::TYPING) co_return;
    ShowCharacters(CharacterCount());
    // During the frames waited below, this state makes TrySkip ignore taps and OnChoiceClick
    // ignore answers.
    state = State::SKIPPING;
    for (const auto& choice : choices)
        if (LogbookItemChoice* button = choice.Get()) button->Show();
    if (autoAdvance)
        for (int frame = 0; frame < AUTO_ADVANCE_FRAMES; ++frame) co_await engine::NextFrame{};
    // Looked at again after the wait, since Destroy clears the node.
    if (!node) co_return;
    if (textIndex + 1 < static_cast<int>(node->texts.size())) {
        state = State::WAITING_NEXT_TEXT;
        if (autoAdvance) {
            SetData(node, textIndex + 1);
            // SetData has just stopped this item's routines and set a new state, so nothing more
            // may be done here.
            co_return;
        }
        SetIndicator(INDICATOR_SHOW);
    } else if (node->choiceDelay) {
        state = State::WAITING_NEXT_NODE;
        if (autoAdvance) {
            Advance(node->choiceDelay->linkNode);
            co_return;
        }
        SetIndicator(INDICATOR_SHOW);
    } else if (node->choices && !node->choices->empty()) {
        state = State::WAITING_CHOICE;
    } else {
        // A last line that offers nothing waits for a tap, which ends the dialogue.
        state = State::WAITING_NEXT_NODE;
        SetIndicator(INDICATOR_SHOW);
    }
}

void LogbookItem::SetIndicator(const char* trigger) {
    engine::StateMachine* indicator = skip.Get();
    if (!indicator) return;
    // A trigger given while the arrow already stands in its state stays set: left over, it would flip the arrow
    // back later, showing it over a node's answers or hiding it from a line that waits for a tap.
    indicator->ResetTrigger(std::string_view(trigger) == INDICATOR_SHOW ? INDICATOR_HIDE : INDICATOR_SHOW);
    indicator->SetTrigger(trigger);
}

// The dialog may give this item a new node or remove it during the call, so callers do nothing to
// the item afterwards.
void LogbookItem::Advance(int linkNode) {
    if (DialogLogbook* owner = Dialog()) owner->AddNode(linkNode);
}

// Acts on a tap by the current state. It gives true when the tap moves on within the node, and
// false when it leaves the node or the state has no use for it, as with a line that waits for an
// answer.
bool LogbookItem::TrySkip() {
    BookWorld::FirstTutorialStep(TUTORIAL_STEP_LOGBOOK_TAP, TUTORIAL_STEP_TAP);
    switch (state) {
        case State::WAITING_NEXT_TEXT:
            if (node && textIndex + 1 < static_cast<int>(node->texts.size())) SetData(node, textIndex + 1);
            return true;
        case State::WAITING_NEXT_NODE:
            // A node without a link passes -1, which ends the dialogue.
            Advance(node && node->choiceDelay ? node->choiceDelay->linkNode : -1);
            return false;
        case State::TYPING:
            // The typing routine must stop first, or it would go on setting the visible characters
            // of a line already filled in.
            StopAllRoutines();
            StartRoutine(EndTyping(true));
            return true;
        default: return false;
    }
}

void LogbookItem::OnClick() {
    TrySkip();
}

void LogbookItem::OnChoiceClick(const NodeChoice& choice) {
    // The first answer counts: it sets CHOICE_DONE at once, so a second press during the pause
    // that follows is dropped. Presses before the line is complete are dropped as well.
    if (state != State::WAITING_CHOICE) return;
    state = State::CHOICE_DONE;
    StopAllRoutines();
    if (engine::CanvasGroup* group = choiceGroup.Get()) group->SetInteractable(false);
    StartRoutine(ChoiceTaken(choice.linkNode));
}

engine::Routine LogbookItem::ChoiceTaken(int linkNode) {
    // Leaves the picked answer in view for a moment before the dialogue moves on.
    co_await engine::Seconds{AFTER_CHOICE_SECONDS};
    Advance(linkNode);
}

void LogbookItem::Remove() {
    engine::ClipPlayer* clips = _animation.Get();
    engine::ClipState* hide = clips ? clips->State(CLIP_HIDE) : nullptr;
    // Without a hide clip there is nothing to wait for, so the item goes at once.
    if (!hide) {
        Destroy();
        return;
    }
    StopAllRoutines();
    hide->SetSpeed(1);
    clips->Play(CLIP_HIDE);
    // Taps and answers are ignored in this state while the clip plays.
    state = State::OUTTRO;
    // The clip's length is the right time to wait because its speed was set to 1 above.
    StartRoutine(RemoveAfterClip(hide->Length()));
}

engine::Routine LogbookItem::RemoveAfterClip(float seconds) {
    co_await engine::Seconds{seconds};
    Destroy();
}

void LogbookItem::ClearChoices() {
    // The list is emptied before the buttons are destroyed, so it holds none of them while that
    // runs. A button already back in the pool is passed over, as it may not be given back twice.
    for (auto& choice : std::exchange(choices, {}))
        if (LogbookItemChoice* button = choice.Get(); button && !button->IsPooled()) button->Destroy();
}

// Lets go of what belongs to one dialogue. The stage and the render texture stay with the pooled
// item for its next use; the destructor deals with the stage.
void LogbookItem::Destroy() {
    task.reset();
    ReleaseCharacter();
    StopAllRoutines();
    if (engine::RectTransform* rect = rectTransform()) engine::Tween::KillTarget(*rect);
    // The node belongs to the story's list, which may go once the task is released, so the pointer
    // is cleared.
    node = nullptr;
    ClearChoices();
    LogbookItemBase::Destroy();
}

DialogLogbook* LogbookItemBase::Dialog() const {
    return dialog.Get();
}

} // namespace brindlemoor
