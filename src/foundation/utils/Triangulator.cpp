#include "foundation/utils/Triangulator.h"

#include <algorithm>
#include <limits>

namespace Harrowfen::Utils {
namespace {

// An ear's corner must turn left by at least the smallest step a float tells apart from zero.
constexpr float TURN_EPSILON = std::numeric_limits<float>::denorm_min();

float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// On an edge or a corner counts as inside, so that such a corner blocks the ear.
bool InsideTriangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 p) {
    return Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0 && Cross(b - a, p - a) >= 0;
}

} // namespace

float Triangulator::Area() const {
    const std::size_t n = m_points.size();
    float area = 0;
    for (std::size_t p = n - 1, q = 0; q < n; p = q++)
        area += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
    return area * 0.5f;
}

bool Triangulator::IsEar(const std::vector<std::int32_t>& ring, int u, int v, int w, int count) const {
    const glm::vec2 a = m_points[static_cast<std::size_t>(ring[static_cast<std::size_t>(u)])];
    const glm::vec2 b = m_points[static_cast<std::size_t>(ring[static_cast<std::size_t>(v)])];
    const glm::vec2 c = m_points[static_cast<std::size_t>(ring[static_cast<std::size_t>(w)])];
    if (Cross(b - a, c - a) < TURN_EPSILON) return false;
    for (int p = 0; p < count; ++p) {
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(a, b, c, m_points[static_cast<std::size_t>(ring[static_cast<std::size_t>(p)])]))
            return false;
    }
    return true;
}

std::vector<std::int32_t> Triangulator::Triangulate() const {
    std::vector<std::int32_t> indices;
    const auto n = static_cast<int>(m_points.size());
    if (n < 3) return indices;

    // The ring runs counter-clockwise whichever way the corners were given.
    std::vector<std::int32_t> ring(static_cast<std::size_t>(n));
    if (Area() > 0)
        for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = i;
    else
        for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = n - 1 - i;

    int m = n;
    int attempts = 2 * m;
    for (int v = m - 1; m > 2;) {
        // Every corner tried twice without an ear: the polygon is not simple; keep what was found.
        if (attempts-- <= 0) return indices;
        int u = v;
        if (u >= m) u = 0;
        v = u + 1;
        if (v >= m) v = 0;
        int w = v + 1;
        if (w >= m) w = 0;
        if (IsEar(ring, u, v, w, m)) {
            indices.push_back(ring[static_cast<std::size_t>(u)]);
            indices.push_back(ring[static_cast<std::size_t>(v)]);
            indices.push_back(ring[static_cast<std::size_t>(w)]);
            ring.erase(ring.begin() + v);
            --m;
            attempts = 2 * m;
        }
    }
    std::reverse(indices.begin(), indices.end());
    return indices;
}

} // namespace Harrowfen::Utils
