// The character who speaks in a dialogue bubble: Orrin, Virer or Mags, dressed, with a face for each mood, blinking.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "foundation/utils/Poolable.h"
#include "world/agents/Eyes.h"

namespace engine {
class Material;
class Node;
class Renderer;
class StateMachine;
} // namespace engine

namespace brindlemoor {

class OrrinOutfit;

/// A mood: the state (and the trigger leading to it) of the character's state machine, and where the eyes look.
struct MoodStateData {
    static void Describe(engine::Description<MoodStateData>& type);

    std::string id;
    glm::vec2 eyes{0};
};

/// Spawned from the pool by the logbook, the lose dialog's helper and the tutorial bubbles, which frame it. Its model
/// is made below its node; its eyes look by the offset of their picture (x toward the character's right, y up), on
/// the eyes' own material, so that no other character's eyes move with them.
class ChatCharacter : public Harrowfen::Utils::Poolable {
public:
    static void Describe(engine::Description<ChatCharacter>& type);

    /// Dresses the character as the player has dressed Orrin, with empty hands, at its template's size.
    ChatCharacter* Init();
    /// Plays the mood of that name, or the first mood for a name it lacks; the eyes glide to the mood's.
    void SetState(const std::string& state);
    /// Points the eyes at once, ending a glide.
    void LookAt(glm::vec2 offset);
    void OnAnimatorEvent(const std::string& /*id*/) {}
    /// Back to the first mood, and to the pool.
    void Destroy() override;

    /// Where its face is, in the world: between the eyes, wherever the rig carries them.
    glm::vec3 FacePosition() const;
    const std::vector<MoodStateData>& States() const { return states; }
    glm::vec2 EyesOffset() const { return _eyesOffset; }
    const std::shared_ptr<engine::Material>& EyesMaterial() const { return matEyes; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Bind();
    void UpdateEyes();

    engine::Ref<engine::StateMachine> animator;
    engine::Ref<OrrinOutfit> outfit;
    engine::Ref<engine::Renderer> eyes;
    engine::Ref<engine::Node> eyelids;
    std::shared_ptr<engine::Material> matEyes;
    agents::Blinker blinker;
    // A portrait's blinks draw from a chance of their own, so that a face in a level never changes what the tray deals.
    engine::Random blinkChance;
    glm::vec2 _eyesOffset{0};
    std::vector<MoodStateData> states;
    /// The scale that its template gives it (a character made small and shown larger), which a spawn from the pool
    /// sets back to one.
    glm::vec3 size{1};
};

} // namespace brindlemoor
