/*
 * Arithmetic on points, directions and colours, with no shared state. Vector2 and Vector3 convert
 * into each other implicitly, so z is lost whenever a Vector3 passes through a Vector2. No Lerp
 * here limits t; a caller that needs the result to stay between the ends can pass t through
 * math::Clamp01 first.
 */
#pragma once
// Small value types of the planar world: x right, y up, angles in degrees counter-clockwise.
#include <algorithm>
#include <cmath>

namespace eng {

struct Vector2 {
  float x = 0, y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector2&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing lengths; the limit must be squared too, so a radius
  // of 5 is tested against 25.
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  // A length of 1e-5 or less gives the zero vector instead of a division by almost nothing, so
  // callers cannot count on unit length. (3, 4) gives (0.6, 0.8).
  Vector2 Normalized() const {
    float m = Magnitude();
    return m > 1e-5f ? *this / m : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: planar points widen freely

  constexpr Vector2 xy() const { return {x, y}; }
  constexpr operator Vector2() const { return {x, y}; }  // NOLINT: and narrow freely

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  // Exact comparison, z included: points equal on the plane but at different depths are not equal.
  constexpr bool operator==(const Vector3&) const = default;

  float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
};

// Colour with float channels in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color Lerp(Color p, Color q, float t) {
    // With t outside 0..1 a channel can leave its range: from 0.2 to 0.8 at t = 1.5 gives 1.1.
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t,
            p.a + (q.a - p.a) * t};
  }
};

namespace math {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 Rotate(Vector2 v, float degrees) {
  // The sine and cosine take radians, hence the conversion. Rotating (1, 0) by 90 gives (0, 1), up
  // to rounding.
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// Angle of v in degrees in (-180, 180].
inline float Angle(Vector2 v) { return std::atan2(v.y, v.x) * kRad2Deg; }
inline Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
  Vector2 d = to - from;
  float m = d.Magnitude();
  // Returning the target itself once it is within reach avoids overshoot and rounding drift; the
  // zero test prevents a division by zero when maxStep is negative. From (0, 0) to (3, 4) with a
  // step of 2, the length is 5 and the result (1.2, 1.6).
  return (m <= maxStep || m == 0) ? to : from + d / m * maxStep;
}
// Depth uses up part of the step here, unlike in the planar overload.
inline Vector3 MoveTowards(Vector3 from, Vector3 to, float maxStep) {
  Vector3 d = to - from;
  float m = d.Magnitude();
  return (m <= maxStep || m == 0) ? to : from + d / m * maxStep;
}
}  // namespace math

}  // namespace eng
