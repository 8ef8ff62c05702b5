// The world scene's own object: it brings the scene up in a fixed order (camera, avatar, quests, sound), keeps the
// scene's places (slots, trigger areas, cutscenes, custom triggers), turns taps into actions, writes the world's
// state into the save game and watches the frame rate.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "app/SceneData.h"
#include "engine/core/Color.h"
#include "engine/core/Description.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class AudioBankLoader;
class AudioEmitter;
class Cutscene;
class Light;
class Node;
struct RaycastHit;
struct Sprite;
} // namespace engine

namespace brindlemoor {

class AgentBase;
class AgentOrrin;
class CameraControls;
class CollectableChest;
class CustomTrigger;
class GameSave;
class Quest;
class QuestData;
class TaskData;
class Slot;
class Waypoint;
class WorldParticle;
class WorldProgress;
class WorldTrigger;

class World : public engine::Component {
public:
    static void Describe(engine::Description<World>& type);

    /// The scene's world while one is open, or none.
    static World* Current();

    void Init(WorldSceneData data);
    /// Writes the camera's and the avatar's places into the record of the world that this scene shows.
    void Save(GameSave& saveGame);
    void Destroy();

    void SetLP(engine::Color light, engine::Color dark, float intensity);
    void DoUpdateLP();
    void OnQualityChange();
    void OnBackPress();

    // Places
    Slot* GetSlot(std::string_view id) const;
    WorldTrigger* GetArea(std::string_view id) const;
    WorldProgress* GetProgress(std::string_view id) const;
    engine::Cutscene* GetCutscene(std::string_view id) const;
    engine::Cutscene* GetPlayingCutscene() const;
    /// Pans the camera to the slot; the pan's seconds, 0 for a slot the scene lacks.
    float PanToSlot(std::string_view slotId);
    void PanToSlotInstant(std::string_view slotId);
    void ProcessCustomTrigger(std::string_view target, std::string_view content, float value);
    /// The scene's first character of the named class, which a quest model drives; none for a name that is no
    /// character's class.
    AgentBase* GetAgentByType(std::string_view typeRef) const;

    // Quests
    /// Shows the task at its quest's slot: the quest's object is placed there by its first task and re-targeted by
    /// each later one.
    void SetTask(TaskData* task, bool instant);
    /// The placed object of a quest, or none.
    Quest* GetQuest(const QuestData* data) const;
    const std::vector<engine::Ref<Quest>>& Quests() const { return quests; }

    // Taps and rewards
    /// A tap at a screen point: a character, a quest object, a chest, or else a walk there; a task's pin is a tap
    /// on the ground below it. True when handled.
    bool HandleClick(glm::vec2 screenPosition);
    /// Places a chest at the slot of every saved GIFT record that has none, and takes away the chests whose record
    /// has gone.
    void UpdateCollectables();
    /// A chest the player has claimed: its record leaves the save game and the chest the world's list, and the game
    /// is saved. The chest opens and pays out by itself.
    void OnCollected(CollectableChest* chest);
    const std::vector<engine::Ref<CollectableChest>>& Collectables() const { return collectables; }
    void AddParticle(std::shared_ptr<const engine::Sprite> sprite, glm::vec3 source, glm::vec2 targetScreen,
                     std::function<void()> completion);
    void AddParticle(std::shared_ptr<const engine::Sprite> sprite, glm::vec3 source, glm::vec3 mid,
                     glm::vec2 targetScreen, std::function<void()> completion);

    // For the scene's clips and cutscenes
    void PlayAudio(std::string evt);
    void CharacterTakePhoto();
    void CharacterPrologueInit();

    /// The avatar, or none.
    AgentOrrin* Character() const;
    CameraControls* CameraControl() const;
    Waypoint* GetWaypoint() const;
    const std::vector<engine::Ref<Slot>>& Slots() const { return slots; }
    const std::vector<engine::Ref<WorldTrigger>>& Areas() const { return areas; }
    const std::string& FootstepEvent() const { return footstepEvent; }
    std::uint32_t ClickableMask() const;
    bool PerfCheckRunning() const { return doPerfCheck; }
    /// Between Init and Destroy.
    bool Inited() const { return inited; }
    /// Within Destroy: what goes now must leave the world's state alone.
    bool Closing() const { return closing; }

protected:
    void OnCreate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceCameraAndAvatar();
    void SeedCollectable();
    /// Walks the avatar to a tapped point near the navigation mesh and marks it. False, as a walk is not handled.
    bool WalkTo(const engine::RaycastHit& hit);
    /// The camera rides along with the avatar's walk to `destination`, from the place nearest him to the place
    /// nearest there.
    void RideAlong(glm::vec3 destination);
    /// The slot that stands nearest to a point on the ground, or none.
    Slot* NearestSlot(glm::vec3 point) const;
    void StepPerfCheck();
    void OnTaskActivate(TaskData* task, bool instant);

    engine::Ref<CameraControls> cameraControl;
    engine::Ref<engine::Node> areaHoder;
    engine::Ref<engine::Node> slotHoder;
    engine::Ref<engine::Node> cutsceneHolder;
    engine::Ref<engine::Light> directionalLight;
    float characterScale = 1;
    std::string clickableLayers = "Default";
    engine::Ref<Slot> characterStartSlot;
    /// The start slot by id, for a scene whose slots its models make.
    std::string startSlot;
    float startingAngle = 0;
    std::string footstepEvent;
    engine::Ref<engine::AudioBankLoader> bankLoader;
    engine::Ref<engine::AudioEmitter> musicEmitter;
    engine::Ref<engine::AudioEmitter> ambienceEmitter;
    engine::Ref<engine::AudioEmitter> snapshotEmitter;
    bool lightProbeEnabled = false;
    engine::Color lightProbeDark{11 / 255.0f, 43 / 255.0f, 253 / 255.0f, 135 / 255.0f};
    engine::Color lightProbeLight{1, 1, 1, 168 / 255.0f};
    float lightProbeIntensity = 0.39f;
    engine::Ref<engine::Node> effects;

    std::vector<engine::Ref<engine::Cutscene>> cutscenes;
    std::vector<engine::Ref<Slot>> slots;
    std::vector<engine::Ref<WorldTrigger>> areas;
    std::vector<engine::Ref<CustomTrigger>> customTriggers;
    std::vector<engine::Ref<Quest>> quests;
    std::vector<engine::Ref<CollectableChest>> collectables;
    engine::Ref<Waypoint> waypoint;
    engine::Ref<AgentOrrin> character;
    /// The world this scene was opened for; its record is the only one it writes.
    std::string worldId;
    bool inited = false;
    bool closing = false;
    bool doPerfCheck = false;
    int perfCount = 0;
    double time = 0;
};

} // namespace brindlemoor
