// Two 32-bit integers as a vector: whole-number sizes and grid steps. Arithmetic wraps in 32 bits.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace Harrowfen::Utils {

struct Vect2 {
    static constexpr int X_INDEX = 0;
    static constexpr int Y_INDEX = 1;

    std::int32_t x = 0;
    std::int32_t y = 0;

    constexpr Vect2() = default;
    constexpr Vect2(std::int32_t x, std::int32_t y) : x(x), y(y) {}
    /// Each component truncated toward zero (held to the 32-bit range).
    explicit Vect2(glm::vec2 v);
    explicit Vect2(glm::vec3 v);

    operator glm::vec2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    operator glm::vec3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

    static const Vect2 zero, one, up, down, left, right;

    /// 0 is x, 1 is y; any other index throws std::out_of_range "Invalid Vect2 index!".
    std::int32_t& operator[](int index);
    std::int32_t operator[](int index) const;

    /// Squared length and length; the squares are added in floats.
    float sqrMagnitude() const;
    float magnitude() const;
    static float SqrMagnitude(Vect2 a) { return a.sqrMagnitude(); }
    static float Magnitude(Vect2 a) { return a.magnitude(); }

    /// from ≤ v < to on both axes.
    bool IsWithinBounds(Vect2 from, Vect2 to) const;

    void Set(std::int32_t newX, std::int32_t newY) { x = newX, y = newY; }
    void Scale(Vect2 v);
    static Vect2 Scale(Vect2 a, Vect2 b);

    /// Quarter turns in place: clockwise (x, y) → (y, −x), counter-clockwise (x, y) → (−y, x).
    void RotateCW();
    void RotateCCW();
    static Vect2 RotateCW(Vect2 v);
    static Vect2 RotateCCW(Vect2 v);

    static float Distance(Vect2 a, Vect2 b);
    static Vect2 Min(Vect2 a, Vect2 b);
    static Vect2 Max(Vect2 a, Vect2 b);
    static std::int32_t Dot(Vect2 a, Vect2 b);

    /// Calls `body` with every (x, y) of the half-open rectangle from..to, x outer and y inner, both ascending.
    /// An empty `body` throws std::invalid_argument naming "body".
    static void RectLoop(Vect2 from, Vect2 to, const std::function<void(Vect2)>& body);

    /// "(1, 2)".
    std::string ToString() const;
    /// y XOR (x shifted left by 6).
    std::int32_t GetHashCode() const;

    friend Vect2 operator+(Vect2 a, Vect2 b);
    friend Vect2 operator-(Vect2 a, Vect2 b);
    friend Vect2 operator-(Vect2 a);
    friend Vect2 operator*(Vect2 a, std::int32_t k);
    friend Vect2 operator*(std::int32_t k, Vect2 a);
    /// Truncated toward zero; a zero divisor throws std::domain_error.
    friend Vect2 operator/(Vect2 a, std::int32_t k);
    friend constexpr bool operator==(Vect2, Vect2) = default;
    friend std::ostream& operator<<(std::ostream& out, Vect2 v);
};

inline constexpr Vect2 Vect2::zero{0, 0};
inline constexpr Vect2 Vect2::one{1, 1};
inline constexpr Vect2 Vect2::up{0, 1};
inline constexpr Vect2 Vect2::down{0, -1};
inline constexpr Vect2 Vect2::left{-1, 0};
inline constexpr Vect2 Vect2::right{1, 0};

} // namespace Harrowfen::Utils

template <>
struct std::hash<Harrowfen::Utils::Vect2> {
    std::size_t operator()(Harrowfen::Utils::Vect2 v) const noexcept {
        return std::hash<std::int32_t>{}(v.GetHashCode());
    }
};
