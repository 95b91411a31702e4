/*
 * Converts colours between RGB bytes, HSL, HSV and HTML text, and builds the adjustments on those
 * conversions. The conversions work on floats, with hue as a fraction of a full turn, and results
 * return to bytes through ToByte. ToByte wraps rather than clamps, so the adjustments that scale
 * channels clamp to 0..1 first. The adjusting methods return a changed copy and leave the colour
 * itself alone.
 */
#include "core/graphics/Color.h"

#include "core/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

constexpr float kThird = 1.0f / 3.0f;
constexpr float kTwoThirds = 2.0f / 3.0f;
constexpr float kSixth = 1.0f / 6.0f;

// float * 255 rounded half away from zero; out-of-range results keep their low 8 bits.
uint8_t ToByte(float channel) {
    const float rounded = std::round(channel * 255.0f);
    if (!std::isfinite(rounded))
        return 0;
    // fmod keeps the value small enough for the integer cast. A channel of 1.01 gives 258 and so
    // 2; a slightly negative one giving -1 becomes 255.
    return static_cast<uint8_t>(static_cast<long long>(std::fmod(rounded, 256.0f)));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// One channel as a function of hue: it rises from low to high over the first sixth of the turn,
// stays high up to a half, falls back by two thirds and then stays low. The callers shift the hue
// by a third at most, so a single step brings x back into 0..1.
float HueChannel(float low, float high, float x) {
    if (x < 0)
        x += 1;
    else if (x > 1)
        x -= 1;
    if (6 * x < 1)
        return low + (high - low) * 6 * x;
    if (2 * x < 1)
        return high;
    if (3 * x < 2)
        return low + (high - low) * (kTwoThirds - x) * 6;
    return low;
}

} // namespace

void RGB_to_HSL(float r, float g, float b, float& h, float& s, float& l) {
    const float max = std::max({r, g, b});
    const float min = std::min({r, g, b});
    l = (max + min) * 0.5f;
    // Greys leave here, since d would be 0 and is a divisor below.
    if (r == g && g == b) {
        h = 0;
        s = 0;
        return;
    }
    const float d = max - min;
    // Each term is the channel's distance from the maximum in sixths of a turn, plus a half that
    // cancels when two are subtracted. For (1, 0.5, 0), db - dg is 0.667 - 0.583 = 0.083, a
    // twelfth of a turn.
    const float dr = ((max - r) / 6 + d * 0.5f) / d;
    const float dg = ((max - g) / 6 + d * 0.5f) / d;
    const float db = ((max - b) / 6 + d * 0.5f) / d;
    if (g <= r && b <= r)
        h = db - dg;
    else if (r <= g && b <= g)
        h = kThird + dr - db;
    else
        h = kTwoThirds + dg - dr;
    if (h < 0)
        h += 1;
    else if (h > 1)
        h -= 1;
    // The divisor is the widest spread possible at this lightness, which keeps s within 0..1.
    s = l < 0.5f ? d / (max + min) : d / (2 - max - min);
}

void HSL_to_RGB(float h, float s, float l, float& r, float& g, float& b) {
    if (s == 0) {
        r = g = b = l;
        return;
    }
    // low and high lie evenly around l. With h = 1/12, s = 1 and l = 0.5 they are 0 and 1, and the
    // channels come out as (1, 0.5, 0).
    const float high = l < 0.5f ? l * (1 + s) : (l + s) - s * l;
    const float low = 2 * l - high;
    r = HueChannel(low, high, h + kThird);
    g = HueChannel(low, high, h);
    b = HueChannel(low, high, h - kThird);
}

void RGB_to_HSV(float r, float g, float b, float& h, float& s, float& v) {
    // The swaps bring the largest channel into r, while k records the part of the turn the hue is
    // measured from. Pure blue swaps twice: k goes from 0 to -1 to 2/3, which is its hue.
    float k = 0;
    if (g < b) {
        std::swap(g, b);
        k = -1;
    }
    if (r < g) {
        std::swap(r, g);
        k = -kThird - k;
    }
    const float c = r - std::min(g, b);
    // The tiny terms keep grey and black from dividing by zero; both get saturation 0. fabs folds
    // a negative sum back: (1, 0, 0.5) gives |-1 + 0.083| = 0.917.
    h = std::fabs(k + (g - b) / (6 * c + 1e-20f));
    s = c / (r + 1e-20f);
    v = r;
}

void HSV_to_RGB(float h, float s, float v, float& r, float& g, float& b) {
    if (s == 0) {
        r = g = b = v;
        return;
    }
    // The whole part of x picks the sixth of the turn and f is the place within it. In each sixth
    // one channel is v, one is p, and the third falls as q or rises as t. Hue 1/12 at full s and v
    // gives i = 0, f = 0.5 and (1, 0.5, 0).
    const float x = std::fmod(h, 1.0f) / kSixth;
    const int i = static_cast<int>(x);
    const float f = x - static_cast<float>(i);
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    switch (i) {
    case 0:
        r = v, g = t, b = p;
        break;
    case 1:
        r = q, g = v, b = p;
        break;
    case 2:
        r = p, g = v, b = t;
        break;
    case 3:
        r = p, g = q, b = v;
        break;
    case 4:
        r = t, g = p, b = v;
        break;
    default:
        r = v, g = p, b = q;
        break;
    }
}

Color MergeColors(Color first, Color second, float t) {
    t = Clamp01(t);
    auto mix = [t](int a, int b) {
        // Adding 0.5 before the cut rounds to nearest, as channels are not negative: halfway from
        // 0 to 255 is 127.5, giving 128.
        return static_cast<int>(std::lerp(static_cast<float>(a), static_cast<float>(b), t) + 0.5f);
    };
    return Color::fromRgb(mix(first.red(), second.red()), mix(first.green(), second.green()),
                          mix(first.blue(), second.blue()), mix(first.alpha(), second.alpha()));
}

Color::Color(float red, float green, float blue, float alpha)
    : m_a(ToByte(alpha)), m_r(ToByte(red)), m_g(ToByte(green)), m_b(ToByte(blue)) {}

void Color::setRgb(int red, int green, int blue) {
    // The casts keep the low 8 bits, so 256 becomes 0. Alpha is left as it was.
    m_r = static_cast<uint8_t>(red);
    m_g = static_cast<uint8_t>(green);
    m_b = static_cast<uint8_t>(blue);
}

void Color::setRgbf(float red, float green, float blue) {
    m_r = ToByte(red);
    m_g = ToByte(green);
    m_b = ToByte(blue);
}

void Color::setAlphaf(float alpha) {
    m_a = ToByte(alpha);
}

Color Color::fromHSL(float hue, float saturation, float lightness) {
    float r, g, b;
    HSL_to_RGB(hue, saturation, lightness, r, g, b);
    return Color(r, g, b);
}

void Color::toHSL(float& hue, float& saturation, float& lightness) const {
    RGB_to_HSL(redf(), greenf(), bluef(), hue, saturation, lightness);
}

Color Color::fromHSV(float hue, float saturation, float value) {
    float r, g, b;
    HSV_to_RGB(hue, saturation, value, r, g, b);
    return Color(r, g, b);
}

void Color::toHSV(float& hue, float& saturation, float& value) const {
    RGB_to_HSV(redf(), greenf(), bluef(), hue, saturation, value);
}

Color Color::brighter(double factor) const {
    // Darkening scales the channels directly. Brightening scales the HSV value, which stops at 1
    // and so keeps the hue: (200, 100, 50) doubled is about (255, 128, 64), where clamping each
    // channel would give (255, 200, 100).
    if (factor <= 1)
        return multiplied(static_cast<float>(factor));
    return adjustedSV(1.0f, static_cast<float>(factor));
}

Color Color::multiplied(float factor) const {
    Color c = *this;
    // Without the clamp ToByte would wrap: 200 * 1.5 = 300 would end as 44.
    c.setRgbf(Clamp01(redf() * factor), Clamp01(greenf() * factor), Clamp01(bluef() * factor));
    return c;
}

namespace {

// Three components in, three out: RGB to a hue model or back.
using ColorConversion = void (*)(float, float, float, float&, float&, float&);

// The colour taken into a hue model (HSV or HSL), its second and third components scaled and
// clamped to 0..1, and brought back to RGB; alpha stays.
Color ScaledInHueModel(const Color& color, ColorConversion to, ColorConversion from,
                       float secondFactor, float thirdFactor) {
    float h, second, third, r, g, b;
    // The two functions must be inverses of the same model, as the components pass straight from
    // one to the other.
    to(color.redf(), color.greenf(), color.bluef(), h, second, third);
    from(h, Clamp01(second * secondFactor), Clamp01(third * thirdFactor), r, g, b);
    Color c = color;
    c.setRgbf(r, g, b);
    return c;
}

} // namespace

Color Color::adjustedSV(float saturationFactor, float valueFactor) const {
    return ScaledInHueModel(*this, RGB_to_HSV, HSV_to_RGB, saturationFactor, valueFactor);
}

Color Color::adjustedSL(float saturationFactor, float lightnessFactor) const {
    return ScaledInHueModel(*this, RGB_to_HSL, HSL_to_RGB, saturationFactor, lightnessFactor);
}

Color Color::luminated(double factor) const {
    // The weights add up to 8, so the limit is a weighted mean of 92: grey 92 counts as light,
    // grey 91 as dark. Dark colours get a stronger change, 1.5 becoming 1.8 and 0.5 becoming 0.48.
    const bool light = 5 * green() + 2 * red() + blue() >= 736;
    if (factor > 1) {
        const double f = light ? factor : factor * 1.2000000476837158;
        return adjustedSL(1.0f, static_cast<float>(f));
    }
    const double f = light ? factor : factor * 0.9599999785423279;
    return multiplied(static_cast<float>(f));
}

Color Color::saturated(float factor) const {
    const int grey = grayscale(red(), green(), blue());
    // MergeColors clamps the factor, so this goes from grey at 0 to the unchanged colour at 1 and
    // no further. Pure red at 0.5 mixes with grey 76 into (166, 38, 38).
    return MergeColors(fromRgb(grey, grey, grey, alpha()), *this, factor);
}

Color Color::blended(int alpha) const {
    Color c = *this;
    // The given alpha scales the present one instead of replacing it: 128 applied to 128 gives 64.
    c.m_a = ToByte(alphaf() * (static_cast<float>(alpha) / 255.0f));
    return c;
}

int Color::grayscale(int red, int green, int blue) {
    const double grey = 0.299 * red + 0.587 * green + 0.114 * blue;
    // The inner clamp comes before the cast because converting a double outside int's range is
    // undefined.
    return std::clamp(static_cast<int>(std::clamp(grey, -1.0, 256.0)), 0, 255);
}

std::string Color::toHtml() const {
    return qv::sprintf("#%02X%02X%02X", red(), green(), blue());
}

Color Color::fromHtml(std::string_view text) {
    if (text.empty())
        return Color();
    // The first character is dropped whatever it is, as from_chars accepts no '#'.
    text.remove_prefix(1);
    int32_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, 16);
    (void)end;
    // Text that does not start with a hex number, or one too large for int32_t, gives the default
    // colour.
    if (error != std::errc())
        return Color();
    const auto bits = static_cast<uint32_t>(number);
    // "#FF8000" is 0xFF8000: the shifts leave 0xFF, 0xFF80 and 0xFF8000, whose low bytes are 255,
    // 128 and 0.
    return fromRgb(int(bits >> 16), int(bits >> 8), int(bits));
}

std::string Color::dump() const {
    return qv::sprintf("Color(%d,%d,%d,%d)", red(), green(), blue(), alpha());
}
