// A tap on the world becomes an action; note chests are seeded and placed; rewards fly from the world to the header.
#include <algorithm>

#include "app/Controller.h"
#include "app/Model.h"
#include "app/Settings.h"
#include "app/save/GameSave.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/system/Random.h"
#include "foundation/utils/Pooler.h"
#include "quests/book/CollectableChest.h"
#include "quests/quests/Quest.h"
#include "quests/quests/QuestManager.h"
#include "quests/quests/TaskData.h"
#include "world/agents/AgentBase.h"
#include "world/agents/AgentOrrin.h"
#include "world/map/CameraControls.h"
#include "world/map/LocationPin.h"
#include "world/map/Slot.h"
#include "world/map/Waypoint.h"
#include "world/map/World.h"
#include "world/map/WorldParticle.h"

namespace brindlemoor {
namespace {

// Length of the tap's ray in world units; whatever lies farther from the camera cannot be tapped.
constexpr float TAP_REACH = 500;
/// How far from the navigation mesh a tapped point may lie and still be walked to.
constexpr float WALK_REACH = 2;
constexpr int COLLECTABLE_ID_END = 2147483637;
/// A place's ground lies this far at most above and below the foot of its pin, which stands in the middle of the
/// place's box.
constexpr float PIN_GROUND_ABOVE = 2;
constexpr float PIN_GROUND_BELOW = 10;

} // namespace

std::uint32_t World::ClickableMask() const {
    return engine::Physics::MaskOf(clickableLayers);
}

// Only the nearest thing under the finger counts, and it is tried as pin, character, quest, chest
// and ground, in that order. A character or chest that refuses the click, or a locked quest, lets
// the tap fall through to the next and in the end to a walk. Pin taps and walks return false,
// though the avatar may have set out.
bool World::HandleClick(glm::vec2 screenPosition) {
    engine::Camera* camera = cameraControl ? cameraControl->WorldCamera() : nullptr;
    if (!camera) return false;
    const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay(screenPosition), TAP_REACH, ClickableMask());
    if (!hit) return false;
    // With no collider there is no object, and the tap can only become a walk. The lookups below
    // go through the parents, because the collider may sit on a child of the thing it belongs to.
    engine::Node* object = hit->collider ? &hit->collider->GetNode() : nullptr;
    if (const LocationPin* pin = object ? object->GetComponentInParent<LocationPin>() : nullptr) {
        // The pin hangs over the middle of its place; the ground is looked for below it, past the pins.
        const glm::vec3 foot = pin->GetNode().Position();
        // Takes the pin's whole layer out of the mask, or the ray down could stop at a pin. The
        // ground must therefore lie on another clickable layer than the pins.
        const std::uint32_t ground = ClickableMask() & ~engine::Physics::LayerBit(object->Layer());
        // The ray starts above the foot to catch ground that rises over it. For a foot at height 5
        // it starts at 7 and, being 12 long, reaches down to -5.
        const auto below = engine::Physics::Raycast({foot + glm::vec3{0, PIN_GROUND_ABOVE, 0}, {0, -1, 0}},
                                                    PIN_GROUND_ABOVE + PIN_GROUND_BELOW, ground);
        if (below) {
            // The walk comes first: RideAlong does nothing unless the avatar already has a path.
            WalkTo(*below);
            // A task's place may lie out of sight of where he stands: the camera goes along, so that the player
            // watches him set out and arrive.
            RideAlong(below->point);
        }
        return false;
    }
    if (object)
        if (auto* agent = object->GetComponentInParent<AgentBase>(); agent && agent->OnClick(*hit)) return true;
    // A locked task does not swallow the tap; the chest and the walk are still tried. For an open
    // one the tap counts as handled even when there is no model to pass it to.
    if (object)
        if (auto* quest = object->GetComponentInParent<Quest>();
            quest && quest->Task() && quest->Task()->GetState() != TaskState::LOCKED) {
            if (Model* model = Controller::Model()) model->QuestManager().TaskClick(quest->Task());
            return true;
        }
    if (object)
        if (auto* chest = object->GetComponentInParent<CollectableChest>(); chest && chest->OnClick()) return true;
    return WalkTo(*hit);
}

bool World::WalkTo(const engine::RaycastHit& hit) {
    // The mesh is only asked whether walkable ground is near enough. If not, the avatar stays and
    // no marker appears.
    if (!engine::NavMesh::SamplePosition(hit.point, WALK_REACH, engine::NavMesh::WALKABLE)) return false;
    // To the point tapped, not the one found on the mesh.
    if (character) character->MoveTo(hit.point);
    if (waypoint) waypoint->Trigger(hit.point, hit.normal);
    return false;
}

// Both slots are chosen once, when the walk begins: one from where the avatar stands now, the
// other from the destination. Without a path, camera controls or any slot, the camera is left
// alone.
void World::RideAlong(glm::vec3 destination) {
    const engine::NavMeshAgent* agent = character ? character->NavAgent() : nullptr;
    if (!agent || !agent->HasPath() || !cameraControl) return;
    Slot* from = NearestSlot(character->GetNode().Position());
    Slot* to = NearestSlot(destination);
    if (from && to) cameraControl->FollowWalk(*character, *from, *to);
}

// Distance is measured on the ground plane, with height left out. From the origin, a slot at (3,
// 10, 4) is 5 away and beats one at (6, 0, 0), which is 6 away. On a tie the earlier slot in the
// list stays.
Slot* World::NearestSlot(glm::vec3 point) const {
    Slot* nearest = nullptr;
    float best = 0;
    for (const auto& slot : slots) {
        if (!slot) continue;
        const glm::vec3 at = slot->GetNode().Position();
        const float apart = glm::distance(glm::vec2{at.x, at.z}, glm::vec2{point.x, point.z});
        // The first live slot is taken whatever its distance; the starting 0 in best is never
        // compared.
        if (!nearest || apart < best) {
            nearest = slot.Get();
            best = apart;
        }
    }
    return nearest;
}

// Adds one gift record to the save game, and only when it holds no collectables at all and the
// player has reached the threshold level. It makes just the record; UpdateCollectables puts the
// chest into the world.
void World::SeedCollectable() {
    Model* model = Controller::Model();
    GameSave* save = model ? model->GameSave() : nullptr;
    if (!save || !model->HasSettings() || !save->collectables.empty()) return;
    const Settings& settings = model->Settings();
    if (model->CurrentLevelId() < settings.collectableLevelTreshold) return;
    auto& random = engine::SharedRandom();
    SaveCollectable& made = save->collectables.emplace_back();
    // The list was empty until now, so a random id cannot clash with another record in it.
    made.id = random.Range(1, COLLECTABLE_ID_END);
    made.type = SaveCollectable::Type::GIFT;
    // About even odds between two slot ids. If the scene lacks the chosen one, UpdateCollectables
    // warns and places nothing.
    made.slot = random.Value() > 0.5f ? "collectable" : "collectable2";
    made.timeAdded = model->Now();
    made.value = 0;
    // Reads the count before it is raised below, so only the first gift ever seeded uses the
    // initial number of notes.
    made.valueMax = save->collectableCount == 0 ? settings.collectableNotesInitial : settings.collectableNotes;
    made.rewards.push_back({ResourceType::COIN, settings.collectableRewardCoins, 0});
    ++save->collectableCount;
}

// Brings the chests in line with the save game in two passes, first adding and then removing.
// Chests are matched to records by id, so calling it again with nothing changed places no second
// chest. Without a save game the placed chests stay as they are.
void World::UpdateCollectables() {
    Model* model = Controller::Model();
    GameSave* save = model ? model->GameSave() : nullptr;
    if (!save) return;
    const auto placed = [this](int id) {
        return std::any_of(collectables.begin(), collectables.end(),
                           [id](const auto& chest) { return chest && chest->Data() && chest->Data()->id == id; });
    };
    for (const SaveCollectable& record : save->collectables) {
        if (placed(record.id) || record.type != SaveCollectable::Type::GIFT) continue;
        Slot* slot = GetSlot(record.slot);
        // The record stays in the save game, so the next call tries it again.
        if (!slot) {
            engine::LogWarning("Collectable: Invalid Slot");
            continue;
        }
        if (auto* chest = Harrowfen::Utils::Pooler::Spawn<CollectableChest>(&slot->GetNode()))
            collectables.emplace_back(chest->Init(record));
    }
    // A chest without data counts as not saved and is taken away with those whose record has gone.
    const auto saved = [save](const CollectableChest& chest) {
        return chest.Data() && std::any_of(save->collectables.begin(), save->collectables.end(),
                                           [&chest](const SaveCollectable& r) { return r.id == chest.Data()->id; });
    };
    // Runs backwards because erasing shifts the later entries down: with three chests, erasing
    // index 1 moves only the one from index 2, which has been checked already. The test comes
    // before the decrement, so the unsigned index ends the loop at 0. Empty references are dropped
    // too.
    for (std::size_t i = collectables.size(); i-- > 0;) {
        if (collectables[i] && saved(*collectables[i])) continue;
        // Keeps its own reference, since the erase destroys the one in the list and the pool still
        // needs the chest. By the time the chest is destroyed, the list no longer holds it.
        engine::Ref<CollectableChest> gone = collectables[i];
        collectables.erase(collectables.begin() + static_cast<std::ptrdiff_t>(i));
        Harrowfen::Utils::Pooler::DestroyPoolable(gone);
    }
}

// Leaves the chest object itself alive. Because it is off the list, a later UpdateCollectables
// will not remove it for its missing record while it is still opening.
void World::OnCollected(CollectableChest* chest) {
    if (!chest) return;
    Model* model = Controller::Model();
    GameSave* save = model ? model->GameSave() : nullptr;
    if (save && chest->Data()) {
        // Copied first, so the test does not go through the chest's data while records are being
        // erased.
        const int id = chest->Data()->id;
        std::erase_if(save->collectables, [id](const SaveCollectable& record) { return record.id == id; });
    }
    std::erase_if(collectables, [chest](const auto& placed) { return placed.Get() == chest; });
    if (model) model->Save(false);
}

// The particle hangs under the world's own node. If the pool gives none, nothing flies and the
// completion is not called.
void World::AddParticle(std::shared_ptr<const engine::Sprite> sprite, glm::vec3 source, glm::vec2 targetScreen,
                        std::function<void()> completion) {
    if (auto* particle = Harrowfen::Utils::Pooler::Spawn<WorldParticle>(&GetNode()))
        particle->Init(std::move(sprite), source, targetScreen, std::move(completion));
}

void World::AddParticle(std::shared_ptr<const engine::Sprite> sprite, glm::vec3 source, glm::vec3 mid,
                        glm::vec2 targetScreen, std::function<void()> completion) {
    if (auto* particle = Harrowfen::Utils::Pooler::Spawn<WorldParticle>(&GetNode()))
        particle->Init(std::move(sprite), source, mid, targetScreen, std::move(completion));
}

} // namespace brindlemoor
