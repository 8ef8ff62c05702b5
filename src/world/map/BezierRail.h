// What the world's rails share: a closed chain of cubic Bezier segments, each from a point to the next (and from the
// last back to the first), measured in straight steps and looked up by distance.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace brindlemoor {

class BezierRail {
public:
    /// Straight steps by which a segment is measured.
    static constexpr int SEGMENT_STEPS = 80;

    /// The point a share `time` of the way along the segment that leaves `from` by its outgoing handle and reaches
    /// `to` by its incoming one; the handles are relative to their points.
    template <class Point>
    static glm::vec3 Position(const Point& from, const Point& to, float time) {
        const glm::vec3 p0 = from.position;
        const glm::vec3 p1 = p0 + from.handlenext;
        const glm::vec3 p3 = to.position;
        const glm::vec3 p2 = p3 + to.handleprev;
        const glm::vec3 a = glm::mix(p0, p1, time);
        const glm::vec3 b = glm::mix(p1, p2, time);
        const glm::vec3 c = glm::mix(p2, p3, time);
        return glm::mix(glm::mix(a, b, time), glm::mix(b, c, time), time);
    }

    /// The rotation blended from one point's to the next's, the short way.
    static glm::quat Rotation(glm::quat from, glm::quat to, float time) {
        // Across the join the rail has turned once round, and its two rotations lie on opposite sides.
        if (glm::dot(from, to) < 0) to = -to;
        const glm::quat blended = from + (to - from) * time;
        const float length = glm::length(blended);
        return length > 0 ? blended / length : from;
    }

    template <class Point>
    static float Length(const Point& from, const Point& to, int steps) {
        float length = 0;
        glm::vec3 previous = Position(from, to, 0);
        for (int step = 1; step <= steps; ++step) {
            const glm::vec3 next = Position(from, to, static_cast<float>(step) / static_cast<float>(steps));
            length += glm::distance(previous, next);
            previous = next;
        }
        return length;
    }

    /// The same for segment `index` of a closed chain of points.
    template <class Point>
    static glm::vec3 PositionAt(const std::vector<Point>& points, int index, float time) {
        return Position(At(points, index), At(points, NextIndex(index, points.size())), time);
    }
    template <class Point>
    static glm::quat RotationAt(const std::vector<Point>& points, int index, float time) {
        return Rotation(At(points, index).rotation, At(points, NextIndex(index, points.size())).rotation, time);
    }
    template <class Point>
    static float LengthAt(const std::vector<Point>& points, int index, int steps) {
        return Length(At(points, index), At(points, NextIndex(index, points.size())), steps);
    }

    /// Every segment's length in point order, and their sum.
    template <class Point>
    static std::vector<float> Lengths(const std::vector<Point>& points, float& total) {
        std::vector<float> lengths;
        total = 0;
        for (std::size_t i = 0; i < points.size(); ++i) {
            lengths.push_back(LengthAt(points, static_cast<int>(i), SEGMENT_STEPS));
            total += lengths.back();
        }
        return lengths;
    }

    static int NextIndex(int index, std::size_t count) { return index + 1 >= static_cast<int>(count) ? 0 : index + 1; }

    template <class Point>
    static const Point& At(const std::vector<Point>& points, int index) {
        return points[static_cast<std::size_t>(index)];
    }

    /// A distance brought into 0..length, round the closed rail; a distance that is not a number, or a rail without
    /// length, gives its start, so that nothing downstream turns a camera into NaN for good.
    static float Reduce(float distance, float length) {
        if (!std::isfinite(distance) || !(length > 0)) return 0;
        return std::fmod(length + distance, length);
    }

    /// The segment holding a distance and the time within it; none when no segment reaches it.
    static std::optional<std::pair<int, float>> Find(const std::vector<float>& lengths, float length, float distance) {
        const float d = Reduce(distance, length);
        float sum = 0;
        for (int i = 0; i < static_cast<int>(lengths.size()); ++i) {
            const float segment = lengths[static_cast<std::size_t>(i)];
            sum += segment;
            if (sum < d) continue;
            const float t = segment > 0 ? std::clamp(1 - (sum - d) / segment, 0.0f, 1.0f) : 0.0f;
            return std::pair{i, t};
        }
        return std::nullopt;
    }
};

} // namespace brindlemoor
