// A speaking character drawn live into a picture: the character spawned under a stage and a camera rendering it
// into a texture of its own, which a raw image shows. The tutorial narrator, the lose dialog's helper and the
// speech bubble of a template each keep one.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Node;
class RawImage;
class RenderTexture;
class Shader;
} // namespace engine

namespace brindlemoor {

class ChatCharacter;

class Portrait {
public:
    Portrait();
    ~Portrait();
    Portrait(Portrait&&) noexcept;
    Portrait& operator=(Portrait&&) noexcept;

    /// Spawns the character of pool key `key` under `holder` unless one is there, in `mood` (any letter case);
    /// its eyes turned by `eyes` unless null.
    void SpawnCharacter(const std::string& key, engine::Node* holder, const std::string& mood, const glm::vec2* eyes);
    /// Takes a square texture of `size` pixels unless one is held, and points the camera and the image at it. The
    /// portrait's `scene` is taken out of the interface's scale to a place of its own, far from anything else. A
    /// shader, when given, replaces the camera's; `resetShader` clears it otherwise.
    void TakeTexture(engine::Node* scene, engine::Camera* camera, engine::RawImage* image, int size,
                     const std::shared_ptr<engine::Shader>* shader, bool resetShader);
    /// Gives the character back to its pool and lets the texture go.
    void Release(engine::Camera* camera, engine::RawImage* image);

    bool HasCharacter() const;
    bool HasTexture() const { return texture != nullptr; }

private:
    engine::Ref<ChatCharacter> character;
    std::unique_ptr<engine::RenderTexture> texture;
};

} // namespace brindlemoor
