#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A 32-bit colour: alpha, red, green and blue bytes in that order in memory, so that
// the value read as one little-endian word is 0xBBGGRRAA. A plain value, copied freely.
// Float forms expect 0..1; a rounded value outside 0..255 keeps its low 8 bits.
class Color {
public:
    // Opaque black.
    constexpr Color() = default;
    Color(float red, float green, float blue, float alpha = 1.0f);

    // From channel bytes (low 8 bits of each int).
    static constexpr Color fromRgb(int red, int green, int blue, int alpha = 255) {
        Color c;
        c.m_a = static_cast<uint8_t>(alpha);
        c.m_r = static_cast<uint8_t>(red);
        c.m_g = static_cast<uint8_t>(green);
        c.m_b = static_cast<uint8_t>(blue);
        return c;
    }
    // From the little-endian word alpha + red * 256 + green * 65536 + blue * 16777216.
    static constexpr Color fromValue(uint32_t value) {
        return fromRgb(int(value >> 8), int(value >> 16), int(value >> 24), int(value));
    }
    constexpr uint32_t value() const {
        return uint32_t(m_a) | uint32_t(m_r) << 8 | uint32_t(m_g) << 16 | uint32_t(m_b) << 24;
    }

    constexpr int alpha() const { return m_a; }
    constexpr int red() const { return m_r; }
    constexpr int green() const { return m_g; }
    constexpr int blue() const { return m_b; }
    float alphaf() const { return m_a / 255.0f; }
    float redf() const { return m_r / 255.0f; }
    float greenf() const { return m_g / 255.0f; }
    float bluef() const { return m_b / 255.0f; }

    void setRgb(int red, int green, int blue);
    void setRgbf(float red, float green, float blue);
    void setAlpha(int alpha) { m_a = static_cast<uint8_t>(alpha); }
    void setAlphaf(float alpha);

    static Color fromHSL(float hue, float saturation, float lightness);
    void toHSL(float& hue, float& saturation, float& lightness) const;
    static Color fromHSV(float hue, float saturation, float value);
    void toHSV(float& hue, float& saturation, float& value) const;

    // Factor up to 1: a darker shade (multiplied); above 1: a higher HSV value.
    Color brighter(double factor) const;
    // Red, green and blue times the factor, clamped; alpha kept.
    Color multiplied(float factor) const;
    // HSV saturation and value scaled by the factors (clamped to 0..1); alpha kept.
    Color adjustedSV(float saturationFactor, float valueFactor) const;
    // Lighter or darker, with dark colours changed a little more than light ones.
    Color luminated(double factor) const;
    // HSL saturation and lightness scaled by the factors (clamped to 0..1); alpha kept.
    Color adjustedSL(float saturationFactor, float lightnessFactor) const;
    // 0 gives the colour's grey, 1 the colour itself.
    Color saturated(float factor) const;
    // Alpha times alpha / 255.
    Color blended(int alpha) const;

    // Grey level 0..255 of the three channels.
    static int grayscale(int red, int green, int blue);

    // "#RRGGBB", upper-case, alpha left out.
    std::string toHtml() const;
    // Reads "#RRGGBB" (the first character is skipped); opaque black when no number is found.
    static Color fromHtml(std::string_view text);
    std::string dump() const;

    friend constexpr bool operator==(Color, Color) = default;

private:
    uint8_t m_a = 255;
    uint8_t m_r = 0;
    uint8_t m_g = 0;
    uint8_t m_b = 0;
};

void RGB_to_HSL(float r, float g, float b, float& h, float& s, float& l);
void HSL_to_RGB(float h, float s, float l, float& r, float& g, float& b);
void RGB_to_HSV(float r, float g, float b, float& h, float& s, float& v);
void HSV_to_RGB(float h, float s, float v, float& r, float& g, float& b);

// Each channel, alpha included, from the first colour (t = 0) to the second (t = 1);
// t is clamped to 0..1.
Color MergeColors(Color first, Color second, float t);
