#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Color.h"
#include "ui/painting/Font.h"
#include "ui/widgets/Button.h"

#include <string>
#include <string_view>

namespace ui {
class VLayout;
}

// True for the HTML form of a colour exactly: "#" and six hexadecimal digits.
bool IsHtmlColor(std::string_view text);

// A button that shows one colour as a swatch and edits it with the colour picker. Control+C
// copies the colour's HTML form, Control+V takes a pasted HTML colour. Its text (not drawn) and
// tool tip are the HTML form. Main thread only.
class ColorButton : public ui::Button {
public:
    // The title is the colour picker's.
    ColorButton(const std::string& title, ui::Window& window);
    ~ColorButton() override;

    // Emitted at once by every setColor.
    qv::signal<> colorChanged;

    void setColor(Color color);
    Color color() const { return m_color; }
    const std::string& title() const { return m_title; }

    void onKeyDown(const KeyEvent& event) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    int defaultHeight() const override;
    int accessibilityId() const override { return 3; }

private:
    Color m_color = Color::fromRgb(0, 0, 0);
    std::string m_title;
};

// A button that shows a font as "<family> <size>pt" in that font and edits it with the font
// picker; the arrow, "+" and "-" keys and the wheel step its size between 12 and 48 points.
// Its font is the widget's own. Main thread only.
class FontCtrl : public ui::Button {
public:
    static constexpr int kMinSize = 12;
    static constexpr int kMaxSize = 48;

    // Starts with the application font; the title is the font picker's.
    FontCtrl(const std::string& title, ui::Window& window);
    ~FontCtrl() override;

    // Emitted at once by every setFont.
    qv::signal<> fontChanged;

    // Makes the font the control's own and shows it; the window lays out again for the height
    // that follows from it.
    void setFont(const ui::Font& font);
    // The size moved by delta, at most 48 and at least 12; family and weight kept.
    void changeSize(int delta);
    const std::string& title() const { return m_title; }

    void onMouseWheel(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    // A button's 22 units plus 4, in the control's own font's unit.
    int defaultHeight() const override;
    int accessibilityId() const override { return 3; }

private:
    std::string m_title;
};

// The caption above the font control: a label, 4 units of room, then the control at its own
// height.
void AddFontRow(ui::VLayout& layout, const std::string& caption, FontCtrl* control,
                ui::Window& window);
