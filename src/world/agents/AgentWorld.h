// What the characters need of the world scene and of the quests that drive them, in one place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "world/map/Slot.h"

namespace engine {
class Collider;
class Component;
class Node;
} // namespace engine

namespace brindlemoor {

class QuestModel;

namespace agents {

/// The world's own object, from which the avatar measures how far the camera has drawn back; none outside a world.
engine::Node* WorldObject();
/// The footstep sound of the open world; empty outside a world.
std::string WorldFootstepEvent();
/// Runs the trigger area that the avatar's collider has entered, when that collider belongs to one.
void EnterWorldTrigger(engine::Collider& other);
/// The flash of a photo, over the main camera.
void ShowPhotoFlash(float seconds);

/// The quest model as the scene object it is, which an agent keeps while the model drives it.
engine::Component* ModelObject(QuestModel* model);
/// Keeps an animation event in the quest model that waits for it.
void RecordModelEvent(engine::Component& model, std::string_view id);
/// The walking areas of the slot where the model's quest stands, in the slot's order; none without a slot.
std::vector<Area> SlotAreas(const engine::Component& model);
/// Where the model's quest stands and which way its slot faces; false without a slot.
bool SlotPlacement(const engine::Component& model, glm::vec3& position, glm::quat& rotation);

} // namespace agents

} // namespace brindlemoor
