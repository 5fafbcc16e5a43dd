/*
 * Pins down the colour type to the last bit: its memory layout, the scaling of bytes to floats,
 * the named colours, the limits of each operator, equality and the parsing of hexadecimal text.
 * Expected values come from literals or from arithmetic done here with K, so that a change in how
 * Color computes shows up instead of cancelling out. Most checks go through expectSameBits, while
 * the NaN and equality tests look at single components or at the operators' own results. Tables of
 * cases feed the parameterised tests, and each case's name or index appears in the output when it
 * fails.
 */
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <string>
#include <type_traits>

#include <gorv/Graphics/Color.hpp>

#include "support/FloatBits.hpp"

namespace {

using gorv::Color;
namespace Colors = gorv::Colors;

// value_ptr is indexed below like an array of four floats, which needs r, g, b and a in this order
// without padding: 4 * 4 = 16 bytes, with the components at offsets 0, 4, 8 and 12.
static_assert(std::is_trivially_copyable_v<Color>);
static_assert(std::is_standard_layout_v<Color>);
static_assert(sizeof(Color) == 4 * sizeof(float));
static_assert(offsetof(Color, g) == 4 && offsetof(Color, b) == 8 && offsetof(Color, a) == 12);
// Usable in constant expressions, so no static initialiser can see a named colour unset.
static_assert(Colors::LightBlue.b == 230 * Color::ChannelScale && Colors::Transparent.a == 0.0f);

using gorv::test::bitsOf;
using gorv::test::floatOfBits;

// The float nearest to 1/255, written down by its bits rather than computed.
const float K = floatOfBits(0x3B808081u);

// Gives the component expected for a byte without using Color, so the named colours and fromRgb
// are checked against separate arithmetic. For example, 216 gives 0.84705889.
float scaled(unsigned int byte) {
    return static_cast<float>(byte) * K;
}

// Compares bit patterns because == is too loose here: it takes -0 for 0. Each component has its
// own expectation, so one run reports every channel that differs.
void expectSameBits(const Color& actual, const Color& expected) {
    EXPECT_EQ(bitsOf(actual.r), bitsOf(expected.r)) << "red " << actual.r;
    EXPECT_EQ(bitsOf(actual.g), bitsOf(expected.g)) << "green " << actual.g;
    EXPECT_EQ(bitsOf(actual.b), bitsOf(expected.b)) << "blue " << actual.b;
    EXPECT_EQ(bitsOf(actual.a), bitsOf(expected.a)) << "alpha " << actual.a;
}

TEST(ColorConstruction, MultipliesBytesByTheFloatNearestToOne255th) {
    EXPECT_EQ(bitsOf(Color::ChannelScale), 0x3B808081u);
    // Integer arguments are scaled, while float arguments are stored as they are. 255 * K lies
    // slightly above 1 but rounds to exactly 1.0f, so a full byte gives a full component.
    expectSameBits(Color(255, 255, 255, 255), Color(1.0f, 1.0f, 1.0f, 1.0f));
    expectSameBits(Color(0, 0, 0, 0), Color(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(Color(128, 0, 0, 0).r, 0.501960813999176f);
    // The product, which differs in the last bit from the rounded quotient 216 / 255.
    EXPECT_EQ(Color(0, 216, 0, 0).g, 0.847058892250061f);
    // Guards the choice of 216: were product and quotient equal for it, the check above could not
    // tell the two methods apart.
    EXPECT_NE(Color(0, 216, 0, 0).g, 216.0f / 255.0f);
    int productsThatAreNotQuotients = 0;
    // Each comparison adds 1 where the two results differ. If the constructor divided by 255
    // instead, the count would be 0.
    for (int byte = 0; byte < 256; ++byte)
        productsThatAreNotQuotients += Color(byte, 0, 0, 0).r != static_cast<float>(byte) / 255.0f;
    EXPECT_EQ(productsThatAreNotQuotients, 126);
}

TEST(ColorConstruction, ClampsNothing) {
    // Bytes outside 0 to 255 scale like the others: 510 * K is 2, -255 * K is -1 and 300 * K is
    // about 1.176.
    expectSameBits(Color(510, -255, 300, 0), Color(2.0f, -1.0f, 1.1764706373214722f, 0.0f));
    const Color floats(-0.5f, 7.0f, std::numeric_limits<float>::infinity(), 1.5f);
    EXPECT_EQ(floats.r, -0.5f);
    EXPECT_EQ(floats.g, 7.0f);
    EXPECT_EQ(floats.b, std::numeric_limits<float>::infinity());
    EXPECT_EQ(floats.a, 1.5f);
    // This constructor takes red, green and blue from another colour and replaces its alpha, here
    // 1.5 by 0.25, again without limiting the rest.
    expectSameBits(Color(floats, 0.25f), Color(-0.5f, 7.0f, floats.b, 0.25f));
}

TEST(ColorConstruction, DefaultIsOpaqueBlack) {
    expectSameBits(Color(), Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST(ColorValuePtr, AddressesRedGreenBlueAlphaInOrder) {
    Color color(0.1f, 0.2f, 0.3f, 0.4f);
    // The const reference selects the read-only access; the call on color itself below must give a
    // pointer that can be written through.
    const Color& constant = color;
    EXPECT_EQ(gorv::value_ptr(constant), &color.r);
    EXPECT_EQ(gorv::value_ptr(constant)[3], 0.4f);
    // Index 2 is blue, and the write must reach the colour itself, not a copy.
    gorv::value_ptr(color)[2] = 0.9f;
    EXPECT_EQ(color.b, 0.9f);
}

// One row of the CSS Color Module Level 3 keyword table.
struct NamedColor {
    // The C++ name, shown in the trace when a row fails.
    const char* identifier;
    // Points at the library's constant, so the test reads the real object.
    const Color* color;
    const char* keyword;
    // Packed as 0xRRGGBB, with no alpha.
    unsigned int rgb;
};
// Takes the name's text and the object's address from one token, so that they cannot disagree.
// NAMED(Aqua, "aqua", 0x00FFFF) becomes {"Aqua", &Colors::Aqua, "aqua", 0x00FFFF}.
#define NAMED(identifier, keyword, rgb)                                                            \
    NamedColor {                                                                                   \
#identifier, &Colors::identifier, keyword, rgb                                             \
    }

// Keywords with a gray and a grey spelling have a row for each, as do the pairs Aqua and Cyan, and
// Fuchsia and Magenta. A new row also changes the count that the test below expects.
const NamedColor KeywordTable[] = {
    NAMED(AliceBlue, "aliceblue", 0xF0F8FF),
    NAMED(AntiqueWhite, "antiquewhite", 0xFAEBD7),
    NAMED(Aqua, "aqua", 0x00FFFF),
    NAMED(Aquamarine, "aquamarine", 0x7FFFD4),
    NAMED(Azure, "azure", 0xF0FFFF),
    NAMED(Beige, "beige", 0xF5F5DC),
    NAMED(Bisque, "bisque", 0xFFE4C4),
    NAMED(Black, "black", 0x000000),
    NAMED(BlanchedAlmond, "blanchedalmond", 0xFFEBCD),
    NAMED(Blue, "blue", 0x0000FF),
    NAMED(BlueViolet, "blueviolet", 0x8A2BE2),
    NAMED(Brown, "brown", 0xA52A2A),
    NAMED(BurlyWood, "burlywood", 0xDEB887),
    NAMED(CadetBlue, "cadetblue", 0x5F9EA0),
    NAMED(Chartreuse, "chartreuse", 0x7FFF00),
    NAMED(Chocolate, "chocolate", 0xD2691E),
    NAMED(Coral, "coral", 0xFF7F50),
    NAMED(CornflowerBlue, "cornflowerblue", 0x6495ED),
    NAMED(Cornsilk, "cornsilk", 0xFFF8DC),
    NAMED(Crimson, "crimson", 0xDC143C),
    NAMED(Cyan, "cyan", 0x00FFFF),
    NAMED(DarkBlue, "darkblue", 0x00008B),
    NAMED(DarkCyan, "darkcyan", 0x008B8B),
    NAMED(DarkGoldenrod, "darkgoldenrod", 0xB8860B),
    NAMED(DarkGray, "darkgray", 0xA9A9A9),
    NAMED(DarkGreen, "darkgreen", 0x006400),
    NAMED(DarkGrey, "darkgrey", 0xA9A9A9),
    NAMED(DarkKhaki, "darkkhaki", 0xBDB76B),
    NAMED(DarkMagenta, "darkmagenta", 0x8B008B),
    NAMED(DarkOliveGreen, "darkolivegreen", 0x556B2F),
    NAMED(DarkOrange, "darkorange", 0xFF8C00),
    NAMED(DarkOrchid, "darkorchid", 0x9932CC),
    NAMED(DarkRed, "darkred", 0x8B0000),
    NAMED(DarkSalmon, "darksalmon", 0xE9967A),
    NAMED(DarkSeaGreen, "darkseagreen", 0x8FBC8F),
    NAMED(DarkSlateBlue, "darkslateblue", 0x483D8B),
    NAMED(DarkSlateGray, "darkslategray", 0x2F4F4F),
    NAMED(DarkSlateGrey, "darkslategrey", 0x2F4F4F),
    NAMED(DarkTurquoise, "darkturquoise", 0x00CED1),
    NAMED(DarkViolet, "darkviolet", 0x9400D3),
    NAMED(DeepPink, "deeppink", 0xFF1493),
    NAMED(DeepSkyBlue, "deepskyblue", 0x00BFFF),
    NAMED(DimGray, "dimgray", 0x696969),
    NAMED(DimGrey, "dimgrey", 0x696969),
    NAMED(DodgerBlue, "dodgerblue", 0x1E90FF),
    NAMED(Firebrick, "firebrick", 0xB22222),
    NAMED(FloralWhite, "floralwhite", 0xFFFAF0),
    NAMED(ForestGreen, "forestgreen", 0x228B22),
    NAMED(Fuchsia, "fuchsia", 0xFF00FF),
    NAMED(Gainsboro, "gainsboro", 0xDCDCDC),
    NAMED(GhostWhite, "ghostwhite", 0xF8F8FF),
    NAMED(Gold, "gold", 0xFFD700),
    NAMED(Gray, "gray", 0x808080),
    NAMED(Green, "green", 0x008000),
    NAMED(GreenYellow, "greenyellow", 0xADFF2F),
    NAMED(Grey, "grey", 0x808080),
    NAMED(Goldenrod, "goldenrod", 0xDAA520),
    NAMED(Honeydew, "honeydew", 0xF0FFF0),
    NAMED(HotPink, "hotpink", 0xFF69B4),
    NAMED(IndianRed, "indianred", 0xCD5C5C),
    NAMED(Indigo, "indigo", 0x4B0082),
    NAMED(Ivory, "ivory", 0xFFFFF0),
    NAMED(Khaki, "khaki", 0xF0E68C),
    NAMED(Lavender, "lavender", 0xE6E6FA),
    NAMED(LavenderBlush, "lavenderblush", 0xFFF0F5),
    NAMED(LawnGreen, "lawngreen", 0x7CFC00),
    NAMED(LemonChiffon, "lemonchiffon", 0xFFFACD),
    NAMED(LightBlue, "lightblue", 0xADD8E6),
    NAMED(LightCoral, "lightcoral", 0xF08080),
    NAMED(LightCyan, "lightcyan", 0xE0FFFF),
    NAMED(LightGoldenrodYellow, "lightgoldenrodyellow", 0xFAFAD2),
    NAMED(LightGray, "lightgray", 0xD3D3D3),
    NAMED(LightGreen, "lightgreen", 0x90EE90),
    NAMED(LightGrey, "lightgrey", 0xD3D3D3),
    NAMED(LightPink, "lightpink", 0xFFB6C1),
    NAMED(LightSalmon, "lightsalmon", 0xFFA07A),
    NAMED(LightSeaGreen, "lightseagreen", 0x20B2AA),
    NAMED(LightSkyBlue, "lightskyblue", 0x87CEFA),
    NAMED(LightSlateGray, "lightslategray", 0x778899),
    NAMED(LightSlateGrey, "lightslategrey", 0x778899),
    NAMED(LightSteelBlue, "lightsteelblue", 0xB0C4DE),
    NAMED(LightYellow, "lightyellow", 0xFFFFE0),
    NAMED(Lime, "lime", 0x00FF00),
    NAMED(LimeGreen, "limegreen", 0x32CD32),
    NAMED(Linen, "linen", 0xFAF0E6),
    NAMED(Magenta, "magenta", 0xFF00FF),
    NAMED(Maroon, "maroon", 0x800000),
    NAMED(MediumAquamarine, "mediumaquamarine", 0x66CDAA),
    NAMED(MediumBlue, "mediumblue", 0x0000CD),
    NAMED(MediumOrchid, "mediumorchid", 0xBA55D3),
    NAMED(MediumPurple, "mediumpurple", 0x9370DB),
    NAMED(MediumSeaGreen, "mediumseagreen", 0x3CB371),
    NAMED(MediumSlateBlue, "mediumslateblue", 0x7B68EE),
    NAMED(MediumSpringGreen, "mediumspringgreen", 0x00FA9A),
    NAMED(MediumTurquoise, "mediumturquoise", 0x48D1CC),
    NAMED(MediumVioletRed, "mediumvioletred", 0xC71585),
    NAMED(Midnightblue, "midnightblue", 0x191970),
    NAMED(MintCream, "mintcream", 0xF5FFFA),
    NAMED(MistyRose, "mistyrose", 0xFFE4E1),
    NAMED(Moccasin, "moccasin", 0xFFE4B5),
    NAMED(NavajoWhite, "navajowhite", 0xFFDEAD),
    NAMED(Navy, "navy", 0x000080),
    NAMED(OldLace, "oldlace", 0xFDF5E6),
    NAMED(Olive, "olive", 0x808000),
    NAMED(OliveDrab, "olivedrab", 0x6B8E23),
    NAMED(Orange, "orange", 0xFFA500),
    NAMED(OrangeRed, "orangered", 0xFF4500),
    NAMED(Orchid, "orchid", 0xDA70D6),
    NAMED(PaleGoldenrod, "palegoldenrod", 0xEEE8AA),
    NAMED(PaleGreen, "palegreen", 0x98FB98),
    NAMED(PaleTurquoise, "paleturquoise", 0xAFEEEE),
    NAMED(PaleVioletRed, "palevioletred", 0xDB7093),
    NAMED(PapayaWhip, "papayawhip", 0xFFEFD5),
    NAMED(PeachPuff, "peachpuff", 0xFFDAB9),
    NAMED(Peru, "peru", 0xCD853F),
    NAMED(Pink, "pink", 0xFFC0CB),
    NAMED(Plum, "plum", 0xDDA0DD),
    NAMED(PowderBlue, "powderblue", 0xB0E0E6),
    NAMED(Purple, "purple", 0x800080),
    NAMED(Red, "red", 0xFF0000),
    NAMED(RosyBrown, "rosybrown", 0xBC8F8F),
    NAMED(RoyalBlue, "royalblue", 0x4169E1),
    NAMED(SaddleBrown, "saddlebrown", 0x8B4513),
    NAMED(Salmon, "salmon", 0xFA8072),
    NAMED(SandyBrown, "sandybrown", 0xF4A460),
    NAMED(SeaGreen, "seagreen", 0x2E8B57),
    NAMED(SeaShell, "seashell", 0xFFF5EE),
    NAMED(Sienna, "sienna", 0xA0522D),
    NAMED(Silver, "silver", 0xC0C0C0),
    NAMED(SkyBlue, "skyblue", 0x87CEEB),
    NAMED(SlateBlue, "slateblue", 0x6A5ACD),
    NAMED(SlateGray, "slategray", 0x708090),
    NAMED(SlateGrey, "slategrey", 0x708090),
    NAMED(Snow, "snow", 0xFFFAFA),
    NAMED(SpringGreen, "springgreen", 0x00FF7F),
    NAMED(SteelBlue, "steelblue", 0x4682B4),
    NAMED(Tan, "tan", 0xD2B48C),
    NAMED(Teal, "teal", 0x008080),
    NAMED(Thistle, "thistle", 0xD8BFD8),
    NAMED(Tomato, "tomato", 0xFF6347),
    NAMED(Turquoise, "turquoise", 0x40E0D0),
    NAMED(Violet, "violet", 0xEE82EE),
    NAMED(Wheat, "wheat", 0xF5DEB3),
    NAMED(White, "white", 0xFFFFFF),
    NAMED(WhiteSmoke, "whitesmoke", 0xF5F5F5),
    NAMED(Yellow, "yellow", 0xFFFF00),
    NAMED(YellowGreen, "yellowgreen", 0x9ACD32),
};
#undef NAMED

// The cast to unsigned char matters because std::tolower is undefined for negative values other
// than EOF, which a plain char may hold.
std::string lowerCase(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(NamedColors, AreTheCssKeywordValuesTimesKWithAlphaOne) {
    // The loop can only check the rows that are there, so the count catches one that was dropped.
    EXPECT_EQ(std::size(KeywordTable), 147u);
    for (const NamedColor& named : KeywordTable) {
        SCOPED_TRACE(named.identifier);
        // Ties the C++ name to the keyword of its row. Case is ignored, so Midnightblue matches
        // although its second word has no capital.
        EXPECT_EQ(lowerCase(named.identifier), named.keyword);
        // Each shift brings one byte down to the low 8 bits. For LightBlue, 0xADD8E6, they are
        // 0xAD = 173, 0xD8 = 216 and 0xE6 = 230. The scaled floats then go into the float
        // constructor, which leaves them unchanged.
        expectSameBits(*named.color,
                       Color(scaled((named.rgb >> 16) & 0xFF), scaled((named.rgb >> 8) & 0xFF),
                             scaled(named.rgb & 0xFF), 1.0f));
    }
    // Transparent has no row in the table, and its alpha is 0 instead of 1, so it needs a check of
    // its own.
    expectSameBits(Colors::Transparent, Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The same colour once more as written-out decimals, which do not depend on K or on the
    // unpacking above.
    expectSameBits(Colors::LightBlue,
                   Color(0.6784313917160034f, 0.847058892250061f, 0.9019608497619629f, 1.0f));
}

TEST(NamedColors, KeepTheTableAliases) {
    EXPECT_EQ(Colors::Gray, Colors::Grey);
    EXPECT_EQ(Colors::DarkSlateGray, Colors::DarkSlateGrey);
    EXPECT_EQ(Colors::Aqua, Colors::Cyan);
    EXPECT_EQ(Colors::Fuchsia, Colors::Magenta);
    // These two differ in alpha alone, 1 against 0, so equality has to look at alpha.
    EXPECT_NE(Colors::Black, Colors::Transparent);
}

// One operation with its operands and the exact result. The name becomes part of the test's name,
// so it must be unique in the table and made of letters, digits or underscores.
struct ArithmeticCase {
    const char* name;
    // std::function lets lambdas and the wrappers made by compound stand in the same table.
    std::function<Color(Color, Color)> operation;
    Color left;
    Color right;
    Color expected;
};

// Turns a compound assignment into a plain two-operand function, so that it can share the tables.
// The operands are copies, so the caller's colours stay unchanged. On the way it checks that the
// operator returns a reference to its left operand, then returns that operand to show what was
// really stored. The parameter type also fixes which overload is taken when an operator's name is
// passed.
std::function<Color(Color, Color)> compound(Color& (*assign)(Color&, const Color&)) {
    return [assign](Color left, Color right) {
        Color& result = assign(left, right);
        EXPECT_EQ(&result, &left);
        return left;
    };
}

const auto plus = [](Color x, Color y) { return x + y; };
const auto minus = [](Color x, Color y) { return x - y; };
const auto times = [](Color x, Color y) { return x * y; };
// The right operand's red component is the factor.
const auto timesFactor = [](Color x, Color f) { return x * f.r; };
// The same product with the factor on the left, which is a separate overload to check.
const auto factorTimes = [](Color x, Color f) { return f.r * x; };

struct NamedOperator {
    const char* name;
    std::function<Color(Color, Color)> operation;
};

// Each operator form in both its plain and its compound shape where the tests use one, so that the
// NaN test runs over all of them. An operator added here is covered without further changes.
const NamedOperator EveryOperator[] = {
    {"Plus", plus},
    {"Minus", minus},
    {"Times", times},
    {"TimesFactor", timesFactor},
    {"FactorTimes", factorTimes},
    {"PlusAssign", compound(gorv::operator+=)},
    {"MinusAssign", compound(gorv::operator-=)},
    {"TimesAssign", compound(gorv::operator*=)},
};

class Arithmetic : public ::testing::TestWithParam<ArithmeticCase> {};

TEST_P(Arithmetic, LimitsOnlyWhereTheOperatorDoes) {
    expectSameBits(GetParam().operation(GetParam().left, GetParam().right), GetParam().expected);
}

// As the right operand of the factor forms its red gives a factor of 1, so any change in the
// result comes from limiting alone.
const Color One(1.0f, 1.0f, 1.0f, 1.0f);

// Sums are limited above at 1 but not below, differences below at 0 but not above, and products of
// two colours not at all; products with a factor are limited on both sides. In SumLimitsAlphaToo
// alpha is 0.75 + 0.5 = 1.25 and becomes 1. In NegativeFactorGivesZero red is 0.5 * -2 = -1 and
// becomes 0, while blue is -1 * -2 = 2 and becomes 1.
INSTANTIATE_TEST_SUITE_P(
    Limits, Arithmetic,
    ::testing::Values(
        ArithmeticCase{"WhitePlusWhite", plus, Colors::White, Colors::White, Colors::White},
        ArithmeticCase{"SumHasNoLowerLimit", plus, Color(-3.0f, 0.0f, 0.0f, 0.0f),
                       Color(1.0f, 0.0f, 0.0f, 0.0f), Color(-2.0f, 0.0f, 0.0f, 0.0f)},
        ArithmeticCase{"SumLimitsAlphaToo", compound(gorv::operator+=),
                       Color(0.5f, 0.75f, 0.25f, 0.75f), Color(0.25f, 0.5f, 0.25f, 0.5f),
                       Color(0.75f, 1.0f, 0.5f, 1.0f)},
        ArithmeticCase{"BlackMinusWhiteIsTransparent", minus, Colors::Black, Colors::White,
                       Color(0.0f, 0.0f, 0.0f, 0.0f)},
        ArithmeticCase{"DifferenceHasNoUpperLimit", compound(gorv::operator-=),
                       Color(3.0f, 0.0f, 0.0f, 0.0f), Color(1.0f, 0.0f, 0.0f, 0.0f),
                       Color(2.0f, 0.0f, 0.0f, 0.0f)},
        ArithmeticCase{"ProductIsNotLimited", times, Color(2.0f, 2.0f, 2.0f, 2.0f),
                       Color(2.0f, 2.0f, 2.0f, 2.0f), Color(4.0f, 4.0f, 4.0f, 4.0f)},
        ArithmeticCase{"CompoundProductIsNotLimited", compound(gorv::operator*=),
                       Color(-2.0f, 0.5f, 3.0f, 1.0f), Color(2.0f, 0.5f, 1.0f, 0.0f),
                       Color(-4.0f, 0.25f, 3.0f, 0.0f)},
        ArithmeticCase{"FactorLimitsToZeroOne", timesFactor, Color(0.5f, 2.0f, -1.0f, 1.0f), One,
                       Color(0.5f, 1.0f, 0.0f, 1.0f)},
        ArithmeticCase{"FactorOnTheLeftLimitsAlike", factorTimes, Color(0.5f, 2.0f, -1.0f, 1.0f),
                       One, Color(0.5f, 1.0f, 0.0f, 1.0f)},
        // -2 x 0 is -0, which is not less than 0 and so stays.
        ArithmeticCase{"NegativeFactorGivesZero", timesFactor, Color(0.5f, 0.0f, -1.0f, 1.0f),
                       Color(-2.0f, 0.0f, 0.0f, 0.0f), Color(0.0f, -0.0f, 1.0f, 0.0f)}),
    [](const auto& info) { return std::string(info.param.name); });

// Left and right are one object here, so an operator that read a component again after writing it
// would go wrong. The values are sums of powers of two, which keeps each step exact and the bit
// comparison fair.
TEST(ArithmeticOnItself, ReadsBothOperandsBeforeWriting) {
    Color color(0.25f, 0.5f, 0.75f, 0.125f);
    const Color& itself = color; // the same object under a second name, as aliasing code has it
    // Blue is 0.75 + 0.75 = 1.5 and is limited to 1; alpha is 0.125 + 0.125 = 0.25.
    color += itself;
    expectSameBits(color, Color(0.5f, 1.0f, 1.0f, 0.25f));
    // Squares each component: red 0.5 becomes 0.25 and alpha 0.25 becomes 0.0625, while the ones
    // stay.
    color *= itself;
    expectSameBits(color, Color(0.25f, 1.0f, 1.0f, 0.0625f));
    color -= itself;
    expectSameBits(color, Color(0.0f, 0.0f, 0.0f, 0.0f));
}

// Runs over the operators by name, since the expected outcome is the same for each of them.
class NaNThroughOperator : public ::testing::TestWithParam<NamedOperator> {};

// Comparisons with NaN are false, so a limit written with its operands the other way round could
// replace NaN by 0 or 1. This test fixes that NaN comes through instead.
TEST_P(NaNThroughOperator, StaysNaNPastEveryLimit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const auto& operation = GetParam().operation;
    for (int component = 0; component < 4; ++component) {
        SCOPED_TRACE(component);
        Color withNaN(0.5f, 0.5f, 0.5f, 0.5f);
        // One component at a time, because each could be limited by its own expression.
        gorv::value_ptr(withNaN)[component] = nan;
        const Color plain(0.5f, 0.5f, 0.5f, 0.5f);
        EXPECT_TRUE(std::isnan(gorv::value_ptr(operation(withNaN, plain))[component]));
    }
    // From the right operand too; for the factor forms its red is the factor.
    const Color nanOnTheRight(nan, 0.0f, 0.0f, 0.0f);
    // Only red is checked, as it is the one component that is NaN for the component-wise operators
    // and the factor for the others.
    EXPECT_TRUE(std::isnan(operation(Color(0.5f, 0.5f, 0.5f, 0.5f), nanOnTheRight).r));
}

INSTANTIATE_TEST_SUITE_P(Every, NaNThroughOperator, ::testing::ValuesIn(EveryOperator),
                         [](const auto& info) { return std::string(info.param.name); });

// Equality follows the rules of float comparison, not the bits: 0 equals -0, and NaN differs even
// from itself. A memcmp would get both wrong.
TEST(ColorEquality, ComparesFloatsComponentWise) {
    const Color zero(0.0f, 0.0f, 0.0f, 0.0f), negativeZero(-0.0f, -0.0f, -0.0f, -0.0f);
    EXPECT_TRUE(zero == negativeZero);
    EXPECT_FALSE(zero != negativeZero);
    EXPECT_TRUE(Colors::Transparent == zero);
    for (int component = 0; component < 4; ++component) {
        Color differs = zero;
        // A single differing component has to be enough, whichever it is.
        gorv::value_ptr(differs)[component] = 1.0f;
        EXPECT_FALSE(differs == zero) << component;
        EXPECT_TRUE(differs != zero) << component;
        Color withNaN = zero;
        gorv::value_ptr(withNaN)[component] = std::numeric_limits<float>::quiet_NaN();
        // The same object stands on both sides, so a shortcut that compares addresses first would
        // fail here.
        EXPECT_FALSE(withNaN == withNaN) << component;
        EXPECT_TRUE(withNaN != withNaN) << component;
    }
}

// A text with the colour it must give; the expected colours are built from bytes with alpha 255,
// which is exactly 1.
struct HexCase {
    const char* text;
    Color expected;
};
class ParseHex6 : public ::testing::TestWithParam<HexCase> {};

TEST_P(ParseHex6, ReadsLikeStrtolInBase16AndKeepsTheLow24Bits) {
    expectSameBits(Color::parseHex6(GetParam().text), GetParam().expected);
}

// Text without leading digits, such as "#FF0000", reads as 0 and gives black. Longer numbers lose
// their upper digits: 0x1FF8000 keeps 0xFF8000. Negative ones keep their two's complement bits: -1
// gives 0xFFFFFF, and -0x10000 ends in 0xFF0000, which is red. Reading stops at the first
// character that is no digit, so "12 34" is 0x12, in blue. The saturated values end in 24 ones for
// LONG_MAX, giving white, and in 24 zeros for LONG_MIN, giving black.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseHex6,
    ::testing::Values(
        HexCase{"FF8000", Color(255, 128, 0, 255)}, HexCase{"ff8000", Color(255, 128, 0, 255)},
        HexCase{"0xFF8000", Color(255, 128, 0, 255)}, HexCase{"0Xff8000", Color(255, 128, 0, 255)},
        HexCase{"0xFF0000", Color(255, 0, 0, 255)}, HexCase{"#FF0000", Color(0, 0, 0, 255)},
        HexCase{"", Color(0, 0, 0, 255)}, HexCase{"xyz", Color(0, 0, 0, 255)},
        HexCase{"1FF8000", Color(255, 128, 0, 255)}, HexCase{"-1", Color(255, 255, 255, 255)},
        HexCase{"-0x10000", Color(255, 0, 0, 255)}, HexCase{" \t\n+0000FF", Color(0, 0, 255, 255)},
        HexCase{"12 34", Color(0, 0, 0x12, 255)}, HexCase{"C0FFEEgg", Color(0xC0, 0xFF, 0xEE, 255)},
        // Beyond long: strtol saturates at LONG_MAX and LONG_MIN.
        HexCase{"123456789ABCDEF0123", Color(255, 255, 255, 255)},
        HexCase{"-123456789ABCDEF0123", Color(0, 0, 0, 255)}));

TEST(FromRgb, TakesTheLow24BitsWithAlphaExactlyOne) {
    // The top byte, 0xFF, is not taken as alpha but dropped; what remains is 0x00FF00, pure green.
    expectSameBits(Color::fromRgb(0xFF00FF00u), Color(0.0f, 1.0f, 0.0f, 1.0f));
    // Three different bytes show that red comes from the highest of them and blue from the lowest;
    // swapped channels would pass with the other inputs here.
    expectSameBits(Color::fromRgb(0x123456u),
                   Color(scaled(0x12), scaled(0x34), scaled(0x56), 1.0f));
    // The top byte is 0 here, yet alpha is still 1.
    expectSameBits(Color::fromRgb(0u), Color(0.0f, 0.0f, 0.0f, 1.0f));
    expectSameBits(Color::fromRgb(0xFFFFFFFFu), Color(1.0f, 1.0f, 1.0f, 1.0f));
}

} // namespace
