// Three 32-bit integers as a vector, with quarter turns about an axis and loops over boxes. Arithmetic wraps
// in 32 bits.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Harrowfen::Utils {

struct Vect3 {
    static constexpr int X_INDEX = 0;
    static constexpr int Y_INDEX = 1;
    static constexpr int Z_INDEX = 2;

    /// Which axis each loop level walks, outermost first.
    enum class LoopOrder { ZYX = 0, ZXY = 1, XZY = 2, YZX = 3, YXZ = 4, XYZ = 5 };
    static constexpr std::array<std::array<int, 3>, 6> loopCoords = {{
        {2, 1, 0},
        {2, 0, 1},
        {0, 2, 1},
        {1, 2, 0},
        {1, 0, 2},
        {0, 1, 2},
    }};

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    constexpr Vect3() = default;
    constexpr Vect3(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    constexpr Vect3(std::int32_t x, std::int32_t y, std::int32_t z) : x(x), y(y), z(z) {}
    /// Each component truncated toward zero (held to the 32-bit range).
    explicit Vect3(glm::vec3 v);
    explicit Vect3(glm::vec2 v);

    operator glm::vec3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }
    operator glm::vec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static const Vect3 zero, one, up, down, left, right, forward, back;

    /// 0 is x, 1 is y, 2 is z; any other index throws std::out_of_range "Invalid Vect3 index!".
    std::int32_t& operator[](int index);
    std::int32_t operator[](int index) const;

    /// The squares are summed in 32-bit integers and the sum turned into a float.
    float sqrMagnitude() const;
    float magnitude() const;
    static float SqrMagnitude(Vect3 a) { return a.sqrMagnitude(); }
    static float Magnitude(Vect3 a) { return a.magnitude(); }

    /// from ≤ v < to on every axis.
    bool IsWithinBounds(Vect3 from, Vect3 to) const;

    void Set(std::int32_t newX, std::int32_t newY, std::int32_t newZ) { x = newX, y = newY, z = newZ; }
    void Scale(Vect3 v);
    static Vect3 Scale(Vect3 a, Vect3 b);

    /// A quarter turn in place in the plane across `axis` (0, 1 or 2); any other axis changes nothing. Each turn
    /// is undone by the other one about the same axis.
    void RotateCW(int axis);
    void RotateCCW(int axis);

    static float Distance(Vect3 a, Vect3 b);
    static Vect3 Min(Vect3 a, Vect3 b);
    static Vect3 Max(Vect3 a, Vect3 b);
    static std::int32_t Dot(Vect3 a, Vect3 b);
    static Vect3 Cross(Vect3 a, Vect3 b);

    /// The axis walked at loop `level` (0 outermost) in `order`.
    static int GetCoord(LoopOrder order, int level);
    /// Calls `body` with every point of the half-open box from..to: x outermost, then y, z innermost, all
    /// ascending. An empty `body` throws std::invalid_argument naming "body".
    static void CubeLoop(Vect3 from, Vect3 to, const std::function<void(Vect3)>& body);

    /// "(1, 2, 3)".
    std::string ToString() const;
    /// x XOR (y shifted left by 2) XOR (z shifted right by 2, keeping the sign).
    std::int32_t GetHashCode() const;

    friend Vect3 operator+(Vect3 a, Vect3 b);
    friend Vect3 operator-(Vect3 a, Vect3 b);
    friend Vect3 operator-(Vect3 a);
    friend Vect3 operator*(Vect3 a, std::int32_t k);
    friend Vect3 operator*(std::int32_t k, Vect3 a);
    /// Truncated toward zero; a zero divisor throws std::domain_error.
    friend Vect3 operator/(Vect3 a, std::int32_t k);
    friend constexpr bool operator==(Vect3, Vect3) = default;
    friend std::ostream& operator<<(std::ostream& out, Vect3 v);
};

inline constexpr Vect3 Vect3::zero{0, 0, 0};
inline constexpr Vect3 Vect3::one{1, 1, 1};
inline constexpr Vect3 Vect3::up{0, 1, 0};
inline constexpr Vect3 Vect3::down{0, -1, 0};
inline constexpr Vect3 Vect3::left{-1, 0, 0};
inline constexpr Vect3 Vect3::right{1, 0, 0};
inline constexpr Vect3 Vect3::forward{0, 0, 1};
inline constexpr Vect3 Vect3::back{0, 0, -1};

} // namespace Harrowfen::Utils

template <>
struct std::hash<Harrowfen::Utils::Vect3> {
    std::size_t operator()(Harrowfen::Utils::Vect3 v) const noexcept {
        return std::hash<std::int32_t>{}(v.GetHashCode());
    }
};
