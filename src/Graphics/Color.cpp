#include <cstdlib>

#include <gorv/Graphics/Color.hpp>

namespace gorv {

namespace {

// Each limit is a single comparison, so a NaN is never replaced.
float atMostOne(float value) {
    return value > 1.0f ? 1.0f : value;
}

float atLeastZero(float value) {
    return value < 0.0f ? 0.0f : value;
}

template <typename Operation> Color eachComponent(const Color& color, Operation operation) {
    return Color(operation(color.r), operation(color.g), operation(color.b), operation(color.a));
}

template <typename Operation>
Color eachComponent(const Color& left, const Color& right, Operation operation) {
    return Color(operation(left.r, right.r), operation(left.g, right.g), operation(left.b, right.b),
                 operation(left.a, right.a));
}

int byteAt(unsigned int value, int shift) {
    return static_cast<int>((value >> shift) & 0xFFu);
}

} // namespace

Color Color::parseHex6(const char* text) {
    // A negative number converts modulo 2^32 and so keeps its two's complement low bits: -1 is
    // white.
    return fromRgb(static_cast<unsigned int>(std::strtol(text, nullptr, 16)));
}

Color Color::fromRgb(unsigned int rgb) {
    return Color(byteAt(rgb, 16), byteAt(rgb, 8), byteAt(rgb, 0), 255);
}

bool operator==(const Color& left, const Color& right) {
    return left.r == right.r && left.g == right.g && left.b == right.b && left.a == right.a;
}

bool operator!=(const Color& left, const Color& right) {
    return !(left == right);
}

Color operator+(const Color& left, const Color& right) {
    return eachComponent(left, right, [](float x, float y) { return atMostOne(x + y); });
}

Color operator-(const Color& left, const Color& right) {
    return eachComponent(left, right, [](float x, float y) { return atLeastZero(x - y); });
}

Color operator*(const Color& left, const Color& right) {
    return eachComponent(left, right, [](float x, float y) { return x * y; });
}

Color operator*(const Color& color, float factor) {
    return eachComponent(color, [factor](float x) { return atLeastZero(atMostOne(factor * x)); });
}

Color operator*(float factor, const Color& color) {
    return color * factor;
}

// The right operand may be the left one: the result is complete before it is stored.
Color& operator+=(Color& left, const Color& right) {
    return left = left + right;
}

Color& operator-=(Color& left, const Color& right) {
    return left = left - right;
}

Color& operator*=(Color& left, const Color& right) {
    return left = left * right;
}

} // namespace gorv
