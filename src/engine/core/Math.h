// Small value types shared by the whole engine: 2D/3D vectors, colours, rectangles and the 2D
// affine transform that carries a widget's local space to screen pixels. Header-only; no
// dependencies, so every module can use them without pulling in SDL.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float X = 0, Y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x, float y) : X(x), Y(y) {}
    constexpr Vec2 operator+(Vec2 o) const { return {X + o.X, Y + o.Y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {X - o.X, Y - o.Y}; }
    constexpr Vec2 operator-() const { return {-X, -Y}; }
    constexpr Vec2 operator*(float s) const { return {X * s, Y * s}; }
    constexpr Vec2 operator/(float s) const { return {X / s, Y / s}; }
    // Component-wise product: each axis scaled by the matching axis of o.
    constexpr Vec2 operator*(Vec2 o) const { return {X * o.X, Y * o.Y}; }
    constexpr Vec2& operator+=(Vec2 o) {
        X += o.X;
        Y += o.Y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        X -= o.X;
        Y -= o.Y;
        return *this;
    }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(X * X + Y * Y); }
};

inline float Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}
constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return {a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t};
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

struct Vec3 {
    float X = 0, Y = 0, Z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z = 0) : X(x), Y(y), Z(z) {}
    constexpr explicit Vec3(Vec2 v, float z = 0) : X(v.X), Y(v.Y), Z(z) {}
    constexpr Vec2 XY() const { return {X, Y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {X + o.X, Y + o.Y, Z + o.Z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {X - o.X, Y - o.Y, Z - o.Z}; }
    constexpr Vec3 operator*(float s) const { return {X * s, Y * s, Z * s}; }
    constexpr Vec3 operator/(float s) const { return {X / s, Y / s, Z / s}; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(X * X + Y * Y + Z * Z); }
};

inline float Distance(Vec3 a, Vec3 b) {
    return (a - b).Length();
}

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    float R = 1, G = 1, B = 1, A = 1;
    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : R(r), G(g), B(b), A(a) {}
    constexpr Color operator*(Color o) const { return {R * o.R, G * o.G, B * o.B, A * o.A}; }
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
};

// An axis-aligned rectangle; in widget space Y grows upwards, so Min is the lower-left corner.
struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    constexpr Vec2 Min() const { return {X, Y}; }
    constexpr Vec2 Max() const { return {X + Width, Y + Height}; }
    constexpr Vec2 Size() const { return {Width, Height}; }
    constexpr Vec2 Center() const { return {X + Width / 2, Y + Height / 2}; }
    constexpr bool Contains(Vec2 p) const {
        return p.X >= X && p.Y >= Y && p.X <= X + Width && p.Y <= Y + Height;
    }
    constexpr bool operator==(const Rect&) const = default;
    static constexpr Rect FromMinMax(Vec2 min, Vec2 max) {
        return {min.X, min.Y, max.X - min.X, max.Y - min.Y};
    }
    // The overlap of two rectangles (zero-sized when they do not meet).
    static Rect Intersect(const Rect& a, const Rect& b) {
        float x0 = std::max(a.X, b.X), y0 = std::max(a.Y, b.Y);
        float x1 = std::min(a.X + a.Width, b.X + b.Width), y1 = std::min(a.Y + a.Height, b.Y + b.Height);
        return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
    }
};

// x' = A x + C y + Tx, y' = B x + D y + Ty.
struct Affine2 {
    float A = 1, B = 0, C = 0, D = 1, Tx = 0, Ty = 0;
    constexpr Vec2 Apply(Vec2 p) const { return {A * p.X + C * p.Y + Tx, B * p.X + D * p.Y + Ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {A * v.X + C * v.Y, B * v.X + D * v.Y}; }
    // this ∘ o: first o, then this.
    constexpr Affine2 operator*(const Affine2& o) const {
        return {A * o.A + C * o.B, B * o.A + D * o.B,        A * o.C + C * o.D,
                B * o.C + D * o.D, A * o.Tx + C * o.Ty + Tx, B * o.Tx + D * o.Ty + Ty};
    }
    Affine2 Inverse() const {
        float det = A * D - B * C;
        if (det == 0)
            return {0, 0, 0, 0, 0, 0};
        float ia = D / det, ib = -B / det, ic = -C / det, id = A / det;
        return {ia, ib, ic, id, -(ia * Tx + ic * Ty), -(ib * Tx + id * Ty)};
    }
    static Affine2 Translation(Vec2 t) { return {1, 0, 0, 1, t.X, t.Y}; }
    // Scale, then rotate (degrees, counter-clockwise), then translate.
    static Affine2 Trs(Vec2 translation, float degrees, Vec2 scale) {
        if (degrees == 0)
            return {scale.X, 0, 0, scale.Y, translation.X, translation.Y};
        float r = degrees * 3.14159265358979f / 180.f, c = std::cos(r), s = std::sin(r);
        return {c * scale.X, s * scale.X, -s * scale.Y, c * scale.Y, translation.X, translation.Y};
    }
};

} // namespace engine
