// Questions asked of the world's colliders: what a ray meets, and which colliders count.
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine::Physics {

/// A layer mask: bit n stands for layer n.
constexpr std::uint32_t ALL_LAYERS = 0xFFFF'FFFFu;
constexpr std::uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}

/// The nearest collider that the ray meets within `maxDistance`, among the colliders that count on the layers of
/// the mask. Trigger volumes are passed through. The ray's direction need not be of unit length.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = INFINITY, std::uint32_t layerMask = ALL_LAYERS);
/// Every collider that the ray meets, the nearest first (one hit each).
std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = INFINITY, std::uint32_t layerMask = ALL_LAYERS);
/// The colliders that count now on the layers of the mask, triggers too, in the order they were switched on.
std::vector<Collider*> Colliders(std::uint32_t layerMask = ALL_LAYERS);

} // namespace engine::Physics

namespace engine::detail {
/// Colliders join the world's list while they count (from their enable and disable hooks).
void JoinPhysics(Collider& collider);
void LeavePhysics(Collider& collider);
} // namespace engine::detail

namespace engine::Physics {
/// A mask from layer names or numbers ("Default Ground 9", "Everything", "Nothing"); an unknown name is logged.
std::uint32_t MaskOf(std::string_view names);
/// The names of a mask's layers, as `MaskOf` reads them.
std::string NamesOf(std::uint32_t mask);
} // namespace engine::Physics
