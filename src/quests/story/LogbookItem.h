// One speaker's bubble in the logbook: the name and face of who speaks, the node's line typed out a character at a
// time, a small "tap on" mark, and after the last line the node's answers. Taps move through the lines; the item
// hands the dialogue back to the dialog when the node is done.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "quests/story/LogbookItemBase.h"

namespace engine {
class CanvasGroup;
class ClipPlayer;
class Camera;
class Image;
class Node;
class RawImage;
class RectTransform;
class RenderTexture;
class Shader;
class StateMachine;
struct Sprite;
template <typename T>
class Description;
} // namespace engine

namespace brindlemoor {

class ChatCharacter;
class Localize;
class LogbookItemChoice;
class Node;
class NodeChoice;
class TaskData;

class LogbookItem : public LogbookItemBase {
public:
    enum class LogbookItemState : std::int32_t {
        INTRO = 0,
        TYPING = 1,
        OUTTRO = 2,
        SKIPPING = 3,
        WAITING_NEXT_NODE = 4,
        WAITING_NEXT_TEXT = 5,
        WAITING_CHOICE = 6,
        CHOICE_DONE = 7,
    };

    static constexpr const char* CLIP_SHOW = "ItemShow";
    static constexpr const char* CLIP_HIDE = "ItemHide";
    /// A text completed by a tap goes on by itself this many frames later.
    static constexpr int AUTO_ADVANCE_FRAMES = 3;
    static constexpr float AFTER_CHOICE_SECONDS = 0.5f;
    static constexpr int TUTORIAL_STEP_TAP = 30;
    /// The stage's picture, in pixels, while the picture has no size of its own.
    static constexpr int STAGE_PIXELS = 512;

    static void Describe(engine::Description<LogbookItem>& type);

    LogbookItem* Init(std::shared_ptr<TaskData> task);
    void Show();
    /// Shows a line of the node, and the node's answers with its last line.
    void SetData(const Node* node, int textIndex);
    /// The player's tap; true when it completed or advanced a line.
    bool TrySkip();
    void OnClick();
    void OnChoiceClick(const NodeChoice& choice);
    void Remove() override;
    void Destroy() override;
    ~LogbookItem() override;
    /// Keeps the speaker's face in the stage camera's picture once the pose of the frame is known.
    void LateUpdate() override;

    LogbookItemState State() const { return state; }
    const Node* CurrentNode() const { return node; }
    int TextIndex() const { return textIndex; }
    const std::vector<engine::Ref<LogbookItemChoice>>& Choices() const { return choices; }

private:
    engine::Routine Typing();
    engine::Routine EndTyping(bool autoAdvance);
    engine::Routine ChoiceTaken(int linkNode);
    engine::Routine RemoveAfterClip(float seconds);
    void ShowFace(const Node& shown);
    /// The speaker's 3-D stage, made the first time it is needed; none without its template.
    engine::Node* Stage();
    /// The size, in pixels, of the stage's picture.
    static glm::ivec2 PictureSize(const engine::RawImage* picture);
    void ReleaseCharacter();
    /// Points the stage's camera at the speaker's face, moving it that part of the way there (1: all the way).
    void Frame(const ChatCharacter& speaker, float follow);
    void ClearChoices();
    void SetIndicator(const char* trigger);
    int CharacterCount() const;
    void ShowCharacters(int count);
    bool IsLastText() const;
    void Advance(int linkNode);

    LogbookItemState state = LogbookItemState::INTRO;
    engine::Ref<engine::Image> character;
    engine::Ref<Localize> textName;
    engine::Ref<Localize> text;
    engine::Ref<engine::RectTransform> choiceHolder;
    engine::Ref<engine::CanvasGroup> choiceGroup;
    engine::Ref<engine::StateMachine> skip;
    engine::Ref<engine::ClipPlayer> _animation;
    float typewriterDelay = 0.66f;
    float typewriterSpeed = 100;
    /// Shown while a person has no picture of their own.
    std::shared_ptr<engine::Sprite> portraitBlank;
    /// Shows the stage's picture while a chat character speaks.
    engine::Ref<engine::RawImage> live;
    /// Where the stage stands in the world: far below it, and apart from the other side's stage.
    glm::vec3 stagePosition{0, -1000, 0};
    engine::Ref<engine::Node> scene;
    engine::Ref<engine::Camera> sceneCamera;
    engine::Ref<engine::Node> objectHolder;
    /// Replaces every material while the stage is drawn; none draws them as they are.
    std::shared_ptr<engine::Shader> replacementShader;
    engine::Ref<ChatCharacter> chatCharacter;
    /// The face the camera looks at now.
    std::optional<glm::vec3> framedFace;
    std::unique_ptr<engine::RenderTexture> rtImage;

    const Node* node = nullptr;
    int textIndex = 0;
    bool delayTyping = false;
    std::vector<engine::Ref<LogbookItemChoice>> choices;
    std::shared_ptr<TaskData> task;
    float charactersTyped = 0;
};

} // namespace brindlemoor
