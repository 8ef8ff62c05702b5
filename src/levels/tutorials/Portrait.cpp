#include "levels/tutorials/Portrait.h"

#include <cctype>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "foundation/utils/Pooler.h"
#include "quests/story/ChatCharacter.h"

namespace brindlemoor {
namespace {

/// Portraits stand in a row this far below the world, this far apart, so that no camera sees another's sitter.
constexpr glm::vec3 STAGES_ORIGIN{0, -1000, 0};
constexpr float STAGE_SPACING = 20;
/// The height of a speaker's face above the stage, in its units, that the portrait's camera frames: Orrin's.
constexpr float FACE_HEIGHT = 0.85f;

/// Level data names moods in capitals ("HAPPY"); the characters' moods are words ("Happy").
std::string MoodName(const std::string& mood) {
    std::string name;
    for (const char letter : mood)
        name += static_cast<char>(name.empty() ? std::toupper(static_cast<unsigned char>(letter))
                                               : std::tolower(static_cast<unsigned char>(letter)));
    return name;
}

} // namespace

Portrait::Portrait() = default;
Portrait::~Portrait() = default;
Portrait::Portrait(Portrait&&) noexcept = default;
Portrait& Portrait::operator=(Portrait&&) noexcept = default;

bool Portrait::HasCharacter() const {
    return character.Get() != nullptr;
}

void Portrait::SpawnCharacter(const std::string& key, engine::Node* holder, const std::string& mood,
                              const glm::vec2* eyes) {
    if (character) return;
    ChatCharacter* spawned = Harrowfen::Utils::Pooler::Spawn<ChatCharacter>(key, holder);
    if (!spawned) return;
    character = spawned;
    spawned->Init();
    if (holder) spawned->GetNode().SetLayerRecursively(holder->Layer());
    spawned->SetState(MoodName(mood));
    if (eyes) spawned->LookAt(*eyes);
    // The frame's camera is set for a face at one height: a taller or shorter speaker stands lower or higher.
    if (holder) {
        const float height = holder->InverseTransformPoint(spawned->FacePosition()).y;
        spawned->GetNode().SetLocalPosition(spawned->GetNode().LocalPosition() + glm::vec3(0, FACE_HEIGHT - height, 0));
    }
}

void Portrait::TakeTexture(engine::Node* scene, engine::Camera* camera, engine::RawImage* image, int size,
                           const std::shared_ptr<engine::Shader>* shader, bool resetShader) {
    if (scene) {
        static int stages = 0;
        const engine::Node* parent = scene->Parent();
        scene->SetLocalScale(parent ? glm::vec3(1) / parent->LossyScale() : glm::vec3(1));
        scene->SetPosition(STAGES_ORIGIN + glm::vec3(STAGE_SPACING * float(stages++ % 64), 0, 0));
    }
    // Nothing is drawn without a device (a run that only simulates), so no texture is taken.
    if (!texture && engine::Graphics::Started()) texture = engine::RenderTexture::Create({size, size}, true);
    if (!texture) return;
    if (camera) {
        camera->SetTarget(texture.get());
        camera->GetNode().SetActive(true);
        if (shader && *shader)
            camera->SetReplacementShader(*shader);
        else if (resetShader)
            camera->SetReplacementShader(nullptr);
    }
    if (image) image->SetTexture(texture->ColorTexture());
}

void Portrait::Release(engine::Camera* camera, engine::RawImage* image) {
    if (ChatCharacter* spawned = character.Get()) spawned->Destroy();
    character.Reset();
    if (image) image->SetTexture(nullptr);
    if (camera) {
        camera->SetTarget(nullptr);
        camera->GetNode().SetActive(false);
    }
    texture.reset();
}

} // namespace brindlemoor
