/*
 * Provides the colour value that the rest of the framework passes around, made from 8-bit
 * integers, from floats, from another colour with a new alpha, or from a packed hexadecimal number
 * or text. The integer constructor scales its input once, so the operators and value_ptr deal in
 * floats alone. A Color is a plain value without shared state or ownership, and copies are
 * independent. The named constants pass through the same integer constructor at compile time, so
 * they are ready before any dynamic initialisation and can serve in the initialisers of other
 * static objects.
 */
#pragma once

namespace gorv {

// A colour as OpenGL takes it: red, green, blue and alpha as floats, nominally in 0..1 but not
// held there. The four components are contiguous, so value_ptr gives an RGBA float array.
struct Color {
    // The float nearest to 1/255 (bits 0x3B808081); 8-bit values are multiplied by it, never
    // divided by 255, so 255 gives exactly 1.
    static constexpr float ChannelScale = 1.0f / 255.0f;

    // Opaque black.
    constexpr Color() = default;
    // Each 8-bit value times ChannelScale, without clamping.
    constexpr Color(int red, int green, int blue, int alpha)
        : r(static_cast<float>(red) * ChannelScale), g(static_cast<float>(green) * ChannelScale),
          b(static_cast<float>(blue) * ChannelScale), a(static_cast<float>(alpha) * ChannelScale) {}
    // Stored as given, without scaling. The argument types alone choose between this and the
    // integer constructor: Color(1.0f, 1.0f, 1.0f, 1.0f) is white, while Color(1, 1, 1, 1) is
    // nearly black and nearly transparent, each component being 1/255. Mixing int and float
    // arguments, or passing doubles such as 0.5, is ambiguous and does not compile, so write the f
    // suffix on every literal.
    constexpr Color(float red, float green, float blue, float alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Replaces the alpha of rgb instead of multiplying it: Color(Colors::Red, 0.5f) gives (1, 0,
    // 0, 0.5). The alpha is a float in 0..1 terms here, so an integer 128 would be stored as
    // 128.0, not as 128/255.
    constexpr Color(const Color& rgb, float alpha) : r(rgb.r), g(rgb.g), b(rgb.b), a(alpha) {}

    // The text read as strtol reads base 16, as 0xRRGGBB; alpha 1. Text without a number gives
    // opaque black, and only the low 24 bits of a longer number count.
    static Color parseHex6(const char* text);
    // 0xRRGGBB; bits 24..31 are ignored, alpha is 1.
    static Color fromRgb(unsigned int rgb);

    // The declaration order r, g, b, a is part of the contract: value_ptr hands out the address of
    // r and its readers step through the other three. Reordering the fields or putting another
    // between them would feed wrong components.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // Alpha starts at 1 while the other components start at 0, which makes a default Color equal
    // to Colors::Black and different from Colors::Transparent.
    float a = 1.0f;
};

// Component-wise equality of floats: 0 equals -0, and a NaN component equals nothing.
bool operator==(const Color& left, const Color& right);
// Like equality it has no tolerance, so a colour computed in floats can differ from a constant
// that looks the same on screen.
bool operator!=(const Color& left, const Color& right);

// Component-wise on all four components. A sum is limited above at 1, a difference below at 0,
// a product of colours not at all, and a colour times a factor to 0..1. A NaN passes through.
Color operator+(const Color& left, const Color& right);
Color operator-(const Color& left, const Color& right);
// Tints one colour by another; Colors::White is the neutral operand, and a component of 0 removes
// that channel.
Color operator*(const Color& left, const Color& right);
// The factor scales alpha as well, so halving an opaque colour also makes it half transparent. To
// darken it alone, restore the alpha with Color(color * 0.5f, color.a).
Color operator*(const Color& color, float factor);
Color operator*(float factor, const Color& color);
// The compound forms need a modifiable left operand, so the named constants cannot stand there.
// None takes a float factor: write color = color * factor instead.
Color& operator+=(Color& left, const Color& right);
Color& operator-=(Color& left, const Color& right);
Color& operator*=(Color& left, const Color& right);

// The address of r, followed by g, b and a.
inline float* value_ptr(Color& color) {
    // Writes through the pointer change the colour itself, index 3 being alpha. It is valid only
    // as long as the colour lives.
    return &color.r;
}
// This overload also accepts a temporary, whose pointer is dead after the full expression: pass it
// straight to a call, do not store it.
inline const float* value_ptr(const Color& color) {
    return &color.r;
}

// The 147 colour keywords of CSS Color Module Level 3 with alpha 1, and Transparent.
namespace Colors {

// Integer arguments select the scaling constructor: 240 becomes about 0.941 and 255 becomes 1.
// Being inline, each constant is one object shared by all translation units.
inline constexpr Color AliceBlue{240, 248, 255, 255};
inline constexpr Color AntiqueWhite{250, 235, 215, 255};
inline constexpr Color Aqua{0, 255, 255, 255};
inline constexpr Color Aquamarine{127, 255, 212, 255};
inline constexpr Color Azure{240, 255, 255, 255};
inline constexpr Color Beige{245, 245, 220, 255};
inline constexpr Color Bisque{255, 228, 196, 255};
inline constexpr Color Black{0, 0, 0, 255};
inline constexpr Color BlanchedAlmond{255, 235, 205, 255};
inline constexpr Color Blue{0, 0, 255, 255};
inline constexpr Color BlueViolet{138, 43, 226, 255};
inline constexpr Color Brown{165, 42, 42, 255};
inline constexpr Color BurlyWood{222, 184, 135, 255};
inline constexpr Color CadetBlue{95, 158, 160, 255};
inline constexpr Color Chartreuse{127, 255, 0, 255};
inline constexpr Color Chocolate{210, 105, 30, 255};
inline constexpr Color Coral{255, 127, 80, 255};
inline constexpr Color CornflowerBlue{100, 149, 237, 255};
inline constexpr Color Cornsilk{255, 248, 220, 255};
inline constexpr Color Crimson{220, 20, 60, 255};
inline constexpr Color Cyan{0, 255, 255, 255};
inline constexpr Color DarkBlue{0, 0, 139, 255};
inline constexpr Color DarkCyan{0, 139, 139, 255};
inline constexpr Color DarkGoldenrod{184, 134, 11, 255};
// Lighter than Gray despite its name, 169 against 128, as the CSS keywords define it.
inline constexpr Color DarkGray{169, 169, 169, 255};
inline constexpr Color DarkGreen{0, 100, 0, 255};
inline constexpr Color DarkGrey{169, 169, 169, 255};
inline constexpr Color DarkKhaki{189, 183, 107, 255};
inline constexpr Color DarkMagenta{139, 0, 139, 255};
inline constexpr Color DarkOliveGreen{85, 107, 47, 255};
inline constexpr Color DarkOrange{255, 140, 0, 255};
inline constexpr Color DarkOrchid{153, 50, 204, 255};
inline constexpr Color DarkRed{139, 0, 0, 255};
inline constexpr Color DarkSalmon{233, 150, 122, 255};
inline constexpr Color DarkSeaGreen{143, 188, 143, 255};
inline constexpr Color DarkSlateBlue{72, 61, 139, 255};
inline constexpr Color DarkSlateGray{47, 79, 79, 255};
inline constexpr Color DarkSlateGrey{47, 79, 79, 255};
inline constexpr Color DarkTurquoise{0, 206, 209, 255};
inline constexpr Color DarkViolet{148, 0, 211, 255};
inline constexpr Color DeepPink{255, 20, 147, 255};
inline constexpr Color DeepSkyBlue{0, 191, 255, 255};
inline constexpr Color DimGray{105, 105, 105, 255};
inline constexpr Color DimGrey{105, 105, 105, 255};
inline constexpr Color DodgerBlue{30, 144, 255, 255};
inline constexpr Color Firebrick{178, 34, 34, 255};
inline constexpr Color FloralWhite{255, 250, 240, 255};
inline constexpr Color ForestGreen{34, 139, 34, 255};
inline constexpr Color Fuchsia{255, 0, 255, 255};
inline constexpr Color Gainsboro{220, 220, 220, 255};
inline constexpr Color GhostWhite{248, 248, 255, 255};
inline constexpr Color Gold{255, 215, 0, 255};
// Each channel is 128/255, about 0.502, so it does not equal Color(0.5f, 0.5f, 0.5f, 1.0f).
inline constexpr Color Gray{128, 128, 128, 255};
// Half-strength green, as in CSS; the full-strength channel is Lime.
inline constexpr Color Green{0, 128, 0, 255};
inline constexpr Color GreenYellow{173, 255, 47, 255};
inline constexpr Color Grey{128, 128, 128, 255};
inline constexpr Color Goldenrod{218, 165, 32, 255};
inline constexpr Color Honeydew{240, 255, 240, 255};
inline constexpr Color HotPink{255, 105, 180, 255};
inline constexpr Color IndianRed{205, 92, 92, 255};
inline constexpr Color Indigo{75, 0, 130, 255};
inline constexpr Color Ivory{255, 255, 240, 255};
inline constexpr Color Khaki{240, 230, 140, 255};
inline constexpr Color Lavender{230, 230, 250, 255};
inline constexpr Color LavenderBlush{255, 240, 245, 255};
inline constexpr Color LawnGreen{124, 252, 0, 255};
inline constexpr Color LemonChiffon{255, 250, 205, 255};
inline constexpr Color LightBlue{173, 216, 230, 255};
inline constexpr Color LightCoral{240, 128, 128, 255};
inline constexpr Color LightCyan{224, 255, 255, 255};
inline constexpr Color LightGoldenrodYellow{250, 250, 210, 255};
inline constexpr Color LightGray{211, 211, 211, 255};
inline constexpr Color LightGreen{144, 238, 144, 255};
inline constexpr Color LightGrey{211, 211, 211, 255};
inline constexpr Color LightPink{255, 182, 193, 255};
inline constexpr Color LightSalmon{255, 160, 122, 255};
inline constexpr Color LightSeaGreen{32, 178, 170, 255};
inline constexpr Color LightSkyBlue{135, 206, 250, 255};
inline constexpr Color LightSlateGray{119, 136, 153, 255};
inline constexpr Color LightSlateGrey{119, 136, 153, 255};
inline constexpr Color LightSteelBlue{176, 196, 222, 255};
inline constexpr Color LightYellow{255, 255, 224, 255};
inline constexpr Color Lime{0, 255, 0, 255};
inline constexpr Color LimeGreen{50, 205, 50, 255};
inline constexpr Color Linen{250, 240, 230, 255};
inline constexpr Color Magenta{255, 0, 255, 255};
inline constexpr Color Maroon{128, 0, 0, 255};
inline constexpr Color MediumAquamarine{102, 205, 170, 255};
inline constexpr Color MediumBlue{0, 0, 205, 255};
inline constexpr Color MediumOrchid{186, 85, 211, 255};
inline constexpr Color MediumPurple{147, 112, 219, 255};
inline constexpr Color MediumSeaGreen{60, 179, 113, 255};
inline constexpr Color MediumSlateBlue{123, 104, 238, 255};
inline constexpr Color MediumSpringGreen{0, 250, 154, 255};
inline constexpr Color MediumTurquoise{72, 209, 204, 255};
inline constexpr Color MediumVioletRed{199, 21, 133, 255};
// Spelled with a lower-case b, unlike the other compound names.
inline constexpr Color Midnightblue{25, 25, 112, 255};
inline constexpr Color MintCream{245, 255, 250, 255};
inline constexpr Color MistyRose{255, 228, 225, 255};
inline constexpr Color Moccasin{255, 228, 181, 255};
inline constexpr Color NavajoWhite{255, 222, 173, 255};
inline constexpr Color Navy{0, 0, 128, 255};
inline constexpr Color OldLace{253, 245, 230, 255};
inline constexpr Color Olive{128, 128, 0, 255};
inline constexpr Color OliveDrab{107, 142, 35, 255};
inline constexpr Color Orange{255, 165, 0, 255};
inline constexpr Color OrangeRed{255, 69, 0, 255};
inline constexpr Color Orchid{218, 112, 214, 255};
inline constexpr Color PaleGoldenrod{238, 232, 170, 255};
inline constexpr Color PaleGreen{152, 251, 152, 255};
inline constexpr Color PaleTurquoise{175, 238, 238, 255};
inline constexpr Color PaleVioletRed{219, 112, 147, 255};
inline constexpr Color PapayaWhip{255, 239, 213, 255};
inline constexpr Color PeachPuff{255, 218, 185, 255};
inline constexpr Color Peru{205, 133, 63, 255};
inline constexpr Color Pink{255, 192, 203, 255};
inline constexpr Color Plum{221, 160, 221, 255};
inline constexpr Color PowderBlue{176, 224, 230, 255};
inline constexpr Color Purple{128, 0, 128, 255};
inline constexpr Color Red{255, 0, 0, 255};
inline constexpr Color RosyBrown{188, 143, 143, 255};
inline constexpr Color RoyalBlue{65, 105, 225, 255};
inline constexpr Color SaddleBrown{139, 69, 19, 255};
inline constexpr Color Salmon{250, 128, 114, 255};
inline constexpr Color SandyBrown{244, 164, 96, 255};
inline constexpr Color SeaGreen{46, 139, 87, 255};
inline constexpr Color SeaShell{255, 245, 238, 255};
inline constexpr Color Sienna{160, 82, 45, 255};
inline constexpr Color Silver{192, 192, 192, 255};
inline constexpr Color SkyBlue{135, 206, 235, 255};
inline constexpr Color SlateBlue{106, 90, 205, 255};
inline constexpr Color SlateGray{112, 128, 144, 255};
inline constexpr Color SlateGrey{112, 128, 144, 255};
inline constexpr Color Snow{255, 250, 250, 255};
inline constexpr Color SpringGreen{0, 255, 127, 255};
inline constexpr Color SteelBlue{70, 130, 180, 255};
inline constexpr Color Tan{210, 180, 140, 255};
inline constexpr Color Teal{0, 128, 128, 255};
inline constexpr Color Thistle{216, 191, 216, 255};
inline constexpr Color Tomato{255, 99, 71, 255};
// Black with alpha 0, the one constant here that is not opaque.
inline constexpr Color Transparent{0, 0, 0, 0};
inline constexpr Color Turquoise{64, 224, 208, 255};
inline constexpr Color Violet{238, 130, 238, 255};
inline constexpr Color Wheat{245, 222, 179, 255};
inline constexpr Color White{255, 255, 255, 255};
inline constexpr Color WhiteSmoke{245, 245, 245, 255};
inline constexpr Color Yellow{255, 255, 0, 255};
// A darker colour than GreenYellow; the two names are not interchangeable.
inline constexpr Color YellowGreen{154, 205, 50, 255};

} // namespace Colors

} // namespace gorv
