#include "levels/tutorials/Portrait.h"

#include <utility>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "foundation/utils/IPoolable.h"
#include "foundation/utils/Pooler.h"

namespace brindlemoor {

Portrait::Portrait() = default;
Portrait::~Portrait() = default;
Portrait::Portrait(Portrait&&) noexcept = default;
Portrait& Portrait::operator=(Portrait&&) noexcept = default;

void Portrait::SpawnCharacter(const std::string& key, engine::Node* holder, const std::string& /*mood*/,
                              const glm::vec2* /*eyes*/) {
    if (character) return;
    character = Harrowfen::Utils::Pooler::Spawn<Harrowfen::Utils::IPoolable>(key, holder);
    // TODO: ChatCharacter (quests/story) is the speaking character of these pools: its Init dresses it, SetState
    // takes the mood and SetEyeOffset the eyes. Until it is built the pools hold no such key and the portrait
    // stays empty.
}

void Portrait::TakeTexture(engine::Camera* camera, engine::RawImage* image, int size,
                           const std::shared_ptr<engine::Shader>* shader, bool resetShader) {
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
    if (auto* spawned = std::exchange(character, nullptr)) spawned->Destroy();
    if (image) image->SetTexture(nullptr);
    if (camera) {
        camera->SetTarget(nullptr);
        camera->GetNode().SetActive(false);
    }
    texture.reset();
}

} // namespace brindlemoor
