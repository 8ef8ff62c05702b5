#include "engine/physics/TriangleTree.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>

namespace engine {
namespace {

// Few enough triangles that testing them all beats another level of boxes.
constexpr std::uint32_t LEAF_TRIANGLES = 4;
// Deep enough for any mesh that fits in memory when every split halves its triangles.
constexpr std::size_t STACK_DEPTH = 64;
// Below this a ray runs along the triangle's plane and never meets it.
constexpr float PARALLEL = 1e-12f;

// The distance at which the ray enters the box, when it does so before `limit`.
std::optional<float> Enter(const Bounds& box, const glm::vec3& origin, const glm::vec3& inverse, float limit) {
    float nearest = 0;
    float furthest = limit;
    for (int axis = 0; axis < 3; ++axis) {
        float a = (box.min[axis] - origin[axis]) * inverse[axis];
        float b = (box.max[axis] - origin[axis]) * inverse[axis];
        // A ray along a face gives 0 x infinity; it counts as inside the slab.
        if (std::isnan(a) || std::isnan(b)) continue;
        if (a > b) std::swap(a, b);
        nearest = std::max(nearest, a);
        furthest = std::min(furthest, b);
        if (nearest > furthest) return std::nullopt;
    }
    return nearest;
}

} // namespace

TriangleTree::TriangleTree(std::vector<glm::vec3> cornersIn, std::vector<std::uint32_t>* origins) {
    cornersIn.resize(cornersIn.size() / 3 * 3);
    const auto count = static_cast<std::uint32_t>(cornersIn.size() / 3);
    if (count == 0) return;
    std::vector<glm::vec3> centres(count);
    for (std::uint32_t t = 0; t < count; ++t)
        centres[t] = (cornersIn[3 * t] + cornersIn[3 * t + 1] + cornersIn[3 * t + 2]) / 3.0f;
    corners = std::move(cornersIn);
    // A leaf holds more than half of LEAF_TRIANGLES, since only a larger count is halved: room for the most
    // branches that can be, given back once the tree is built.
    branches.reserve(4 * count / LEAF_TRIANGLES + 1);
    std::vector<std::uint32_t> moved(count);
    std::iota(moved.begin(), moved.end(), 0);
    Build(0, count, centres, moved);
    branches.shrink_to_fit();
    box = branches.front().box;
    if (origins) *origins = std::move(moved);
}

std::uint32_t TriangleTree::Build(std::uint32_t first, std::uint32_t count, std::vector<glm::vec3>& centres,
                                  std::vector<std::uint32_t>& origins) {
    const auto index = static_cast<std::uint32_t>(branches.size());
    branches.push_back({});
    Bounds bounds;
    Bounds middles;
    for (std::uint32_t t = first; t < first + count; ++t) {
        for (int k = 0; k < 3; ++k) bounds.Encapsulate(corners[3 * t + k]);
        middles.Encapsulate(centres[t]);
    }
    branches[index].box = bounds;
    const glm::vec3 spread = middles.Size();
    if (count <= LEAF_TRIANGLES || glm::length(spread) == 0) {
        branches[index].first = first;
        branches[index].count = count;
        return index;
    }
    const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);

    // Halves by the median centre along the widest axis; the triangles move with their centres. What moves them is
    // let go before the halves are built, so that it is not held at every depth at once.
    const std::uint32_t half = count / 2;
    {
        std::vector<std::uint32_t> order(count);
        std::iota(order.begin(), order.end(), first);
        std::nth_element(order.begin(), order.begin() + half, order.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return centres[a][axis] < centres[b][axis]; });
        std::vector<glm::vec3> movedCorners(3 * static_cast<std::size_t>(count));
        std::vector<glm::vec3> movedCentres(count);
        std::vector<std::uint32_t> movedOrigins(count);
        for (std::uint32_t i = 0; i < count; ++i) {
            for (int k = 0; k < 3; ++k) movedCorners[3 * i + k] = corners[3 * order[i] + k];
            movedCentres[i] = centres[order[i]];
            movedOrigins[i] = origins[order[i]];
        }
        std::copy(movedCorners.begin(), movedCorners.end(), corners.begin() + 3 * static_cast<std::ptrdiff_t>(first));
        std::copy(movedCentres.begin(), movedCentres.end(), centres.begin() + first);
        std::copy(movedOrigins.begin(), movedOrigins.end(), origins.begin() + first);
    }

    Build(first, half, centres, origins);
    const std::uint32_t second = Build(first + half, count - half, centres, origins);
    branches[index].first = second;
    return index;
}

std::optional<TriangleHit> TriangleTree::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 bool mirrored) const {
    if (branches.empty()) return std::nullopt;
    const glm::vec3 inverse = 1.0f / direction;
    std::optional<TriangleHit> best;
    float limit = maxDistance;
    std::array<std::uint32_t, STACK_DEPTH> stack{};
    std::size_t depth = 0;
    if (!Enter(branches.front().box, origin, inverse, limit)) return std::nullopt;
    stack[depth++] = 0;
    while (depth > 0) {
        const Branch& branch = branches[stack[--depth]];
        if (branch.count > 0) {
            for (std::uint32_t t = branch.first; t < branch.first + branch.count; ++t) {
                const glm::vec3& a = corners[3 * t];
                const glm::vec3 ab = corners[3 * t + 1] - a;
                const glm::vec3 ac = corners[3 * t + 2] - a;
                glm::vec3 normal = glm::cross(ab, ac);
                if (mirrored) normal = -normal;
                if (glm::dot(normal, direction) >= 0) continue; // from behind, or along it
                const glm::vec3 p = glm::cross(direction, ac);
                const float determinant = glm::dot(ab, p);
                if (std::abs(determinant) < PARALLEL) continue;
                const glm::vec3 s = origin - a;
                const float u = glm::dot(s, p) / determinant;
                if (u < 0 || u > 1) continue;
                const glm::vec3 q = glm::cross(s, ab);
                const float v = glm::dot(direction, q) / determinant;
                if (v < 0 || u + v > 1) continue;
                const float distance = glm::dot(ac, q) / determinant;
                if (distance < 0 || distance > limit) continue;
                limit = distance;
                best = TriangleHit{distance, normal};
            }
            continue;
        }
        const std::uint32_t left = static_cast<std::uint32_t>(&branch - branches.data()) + 1;
        const std::uint32_t right = branch.first;
        const auto enterLeft = Enter(branches[left].box, origin, inverse, limit);
        const auto enterRight = Enter(branches[right].box, origin, inverse, limit);
        // The nearer child goes on top, so that its hits shorten the search of the other.
        if (enterLeft && enterRight) {
            const bool leftFirst = *enterLeft <= *enterRight;
            stack[depth++] = leftFirst ? right : left;
            stack[depth++] = leftFirst ? left : right;
        } else if (enterLeft) {
            stack[depth++] = left;
        } else if (enterRight) {
            stack[depth++] = right;
        }
    }
    return best;
}

} // namespace engine
