/*
 * A button that holds a colour, paints it as a swatch and lets the user change it through a picker
 * or with Ctrl+C and Ctrl+V. Both ways end in setColor, which keeps the colour, tip and text in
 * step.
 */
#include "ui_dialogs/appearance/AppearanceControls.h"

#include "ui/input/InputState.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/services/SystemServices.h"
#include "ui/themes/ColorSettings.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/pickers/ColorDlg.h"

#include <algorithm>
#include <cctype>
#include <optional>

// Takes '#' and six hex digits of either case: "#1A2b3C" passes, "#FFF" does not. The length is
// tested first, so text[0] is not read from an empty view.
bool IsHtmlColor(std::string_view text) {
    return text.size() == 7 && text[0] == '#' &&
           std::all_of(text.begin() + 1, text.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

ColorButton::ColorButton(const std::string& title, ui::Window& window)
    : ui::Button("", window), m_title(title) {
    connect(clickSignal, [this] {
        if (std::optional<Color> picked = PromptColor(m_title, m_color, parent()->windowId()))
            setColor(*picked);
    });
}

ColorButton::~ColorButton() = default;

// The old colour is not compared, so setting the same one signals again. The signal comes last,
// when handlers can already read the new state.
void ColorButton::setColor(Color color) {
    m_color = color;
    const std::string html = color.toHtml();
    setTip(html);
    // The text is what accessibility reads; the button draws only the swatch.
    setText(html);
    invalidate();
    colorChanged();
}

void ColorButton::onKeyDown(const KeyEvent& event) {
    const ui::KeyboardState keys;
    if (!keys.ctrl() || (event.key != 'C' && event.key != 'V')) {
        ui::Button::onKeyDown(event);
        return;
    }
    if (event.key == 'C') {
        CopyToClipboard(m_color.toHtml());
        return;
    }
    // Only a colour in the exact form that copying gives is taken; other text is ignored.
    const std::string text = PasteFromClipboard();
    if (IsHtmlColor(text))
        setColor(Color::fromHtml(text));
}

void ColorButton::draw(ui::Painter& painter, ui::Rect rect) {
    std::optional<Color> border;
    if (isFocused())
        border = colorSettings().accentColor();
    ui::DrawColorRect(painter, rect, m_color, border, std::nullopt,
                      ui::ColorSettings::BoxRadius(painter));
}

int ColorButton::defaultHeight() const {
    // The fraction is cut off: a scale of 1.25 gives 22, not 22.5.
    return int(18 * scaleUIX());
}
