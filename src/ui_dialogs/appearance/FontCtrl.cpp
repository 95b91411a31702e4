/*
 * A button that shows a font's description in that font and changes it through a picker, the keys
 * or the wheel. Every change ends in setFont, which updates the text, emits fontChanged and has
 * the parent lay out for the new height.
 */
#include "ui_dialogs/appearance/AppearanceControls.h"

#include "ui/app/Application.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/BoxLayout.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"
#include "ui/widgets/Label.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/pickers/FontDlg.h"

#include <algorithm>
#include <optional>

FontCtrl::FontCtrl(const std::string& title, ui::Window& window)
    : ui::Button("", window), m_title(title) {
    const Application* app = Application::instance();
    // Without an application object a default font is used. This call runs before anyone can
    // connect to fontChanged, so owners read the first font themselves.
    setFont(app != nullptr ? app->font() : ui::Font());
    connect(clickSignal, [this] {
        if (std::optional<ui::Font> picked = PromptFont(m_title, font(), parent()->windowId()))
            setFont(*picked);
    });
}

FontCtrl::~FontCtrl() = default;

void FontCtrl::setFont(const ui::Font& font) {
    setOwnFont(font);
    invalidate();
    setText(font.toString(true));
    invalidate();
    fontChanged();
    // The control's height follows its font.
    parent()->uixChanged();
}

// At either limit the size stays the same, but setFont still runs and fontChanged is emitted
// again.
void FontCtrl::changeSize(int delta) {
    ui::Font f = font();
    f.size = std::clamp(f.size + delta, kMinSize, kMaxSize);
    setFont(f);
}

void FontCtrl::onKeyDown(const KeyEvent& event) {
    const ui::KeyboardState keys;
    // A key that steps the size returns before the base class sees it; with anything held down,
    // the same key goes to the base class instead.
    if (keys.none()) {
        switch (event.key) {
        case '+':
        case ui::Key_Up:
        case ui::Key_Right:
            changeSize(1);
            return;
        case '-':
        case ui::Key_Left:
        case ui::Key_Down:
            changeSize(-1);
            return;
        default:
            break;
        }
    }
    ui::Button::onKeyDown(event);
}

void FontCtrl::onMouseWheel(const MouseEvent& event) {
    setFocused();
    // Only the sign counts: a large delta moves the size by one step, just as a small one does.
    if (event.delta > 0)
        changeSize(1);
    else if (event.delta < 0)
        changeSize(-1);
}

void FontCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& cs = colorSettings();
    cs.drawBox(painter, rect, cs.controlColor(), std::nullopt, std::nullopt, isFocused(),
               isHovered(), isEnabled());
    // Inset by the window's unit, so the text keeps its place whatever the font.
    const float w = parent()->scaleUIX();
    // Both insets are cut to whole pixels. At a scale of 1.5 side is 4 and edge is 3, so the text
    // starts 7 to the right and has 11 less width.
    const float side = float(int(2.86f * w));
    const float edge = float(int(2 * w));
    const ui::Rect inner{rect.x + side + edge, rect.y + edge, rect.width - side - edge - side,
                         rect.height - 2 * edge};
    painter.setFont(font());
    painter.setColor(cs.controlTextColor());
    painter.drawText(inner, text(), ui::TextLeft, {});
}

// The two parts are truncated separately: a scale of 1.2 gives 26 + 4 = 30, where 26 units at once
// would give 31.
int FontCtrl::defaultHeight() const {
    const float u = scaleUIX();
    return int(22 * u) + int(4 * u);
}

void AddFontRow(ui::VLayout& layout, const std::string& caption, FontCtrl* control,
                ui::Window& window) {
    layout.addVerticalLabel(new ui::Label(caption, 1.0f, 0, window));
    layout.addFixed(control, ui::dynHeight(control));
}
