/*
 * Turns mouse and key input into a posted click, runs the optional drop-down menu, and paints push
 * buttons and check boxes. The pressed flag links these steps: a press sets it, dragging outside
 * or a focus change clears it, and a mouse release or Space key-up reaches handleClick, which acts
 * only while it is set. Return skips that path and posts its click directly. Clicks and menu
 * openings wait in the CoreApp queue, so each queued call holds a weak reference to m_alive and
 * does nothing once the button is gone. Painting reads the current flags, so the setters store a
 * value and invalidate.
 */
#include "ui/widgets/Button.h"

#include "core/app/CoreApp.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/LayoutSizes.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorFunctions.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/ThemeShapes.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowHandlerScope.h"

#include <cmath>
#include <optional>

namespace ui {
namespace {

bool IsReturnKey(int key) {
    return key == Key_Return || key == Key_Enter;
}

// The cast drops the fraction, so 149.9 ms counts as 149 and still falls below onDropDown's limit
// of 150.
long long MillisecondsSince(std::chrono::steady_clock::time_point now,
                            std::chrono::steady_clock::time_point then) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now - then).count();
}

} // namespace

Button::Button(const std::string& text, Window& window)
    : Widget(std::make_unique<ButtonPrivate>(*this, window, StripMnemonics(text))) {
    // The colour is asked for when the icon needs it, not fixed here, so a later setFlat also
    // changes the colour of a symbol icon.
    icon.setDrawColor([this] { return textColor(); });
}

Button::~Button() = default;

void Button::setText(const std::string& text) {
    d().text = StripMnemonics(text);
    LayoutSizesChanged();
    invalidate();
    accessibilityValueChanged();
}

void Button::onMouseMove(const MouseEvent& e) {
    if (!isDragging())
        return;
    // The edges count as inside, so a release exactly there still clicks.
    priv().pressed = e.x >= 0 && e.x <= width() && e.y >= 0 && e.y <= height();
    invalidate();
    parent()->setHoverWidget(nullptr);
}

void Button::onMouseDown(const MouseEvent& e) {
    if (!isEnabled())
        return;
    if (e.button == 1) {
        // Other mouse buttons leave the flag alone, so they cannot lead to a click.
        priv().pressed = true;
        invalidate();
    }
    CoreApp* core = CoreApp::instance();
    if (menu != nullptr && core != nullptr) {
        // The menu runs from the queue, after the press has been handled.
        core->post([this, alive = std::weak_ptr<char>(m_alive)] {
            // The queue may run this after the button's destruction; the lock is tested before any
            // member is touched.
            if (alive.lock())
                onDropDown();
        });
    }
}

void Button::onMouseUp(const MouseEvent& e) {
    if (e.button == 1)
        handleClick();
}

void Button::onKeyDown(const KeyEvent& e) {
    if (!isEnabled())
        return;
    if (IsReturnKey(e.key)) {
        setPressed(true);
        // Every key-down, auto-repeats included, clicks; a checkable button does not toggle.
        postClick();
        e.handled = true;
    } else if (e.key == ' ') {
        setPressed(true);
        e.handled = true;
    }
}

void Button::onKeyUp(const KeyEvent& e) {
    if (!isEnabled())
        return;
    if (IsReturnKey(e.key)) {
        // Only the look is released here. The key-down has already posted the click, so calling
        // handleClick would post a second one.
        setPressed(false);
        e.handled = true;
    } else if (e.key == ' ') {
        // Clicks only if the press is still held: a Space whose key-down went to another widget
        // finds pressed false and does nothing.
        handleClick();
        e.handled = true;
    }
}

void Button::onSetFocus() {
    setPressed(false);
}

// Dropping the press here means that a mouse release or Space key-up arriving afterwards no longer
// clicks.
void Button::onKillFocus() {
    setPressed(false);
}

int Button::defaultWidth() const {
    return static_cast<int>(scaleUIX() * 85);
}

int Button::defaultHeight() const {
    const float u = scaleUIX();
    // The 2 pixels make up for the frame line that drawBackground takes from each side. At scale
    // 1.5 a framed button is 33 + 1 + 2 = 36 high, an unframed one 33.
    return static_cast<int>(u * 22) + (framed ? static_cast<int>(u) + 2 : 0);
}

void Button::setFramed(bool on) {
    framed = on;
    LayoutSizesChanged();
    invalidate();
}

void Button::setPressed(bool pressed) {
    priv().pressed = pressed;
    invalidate();
}

// Posts no click, so code can set the state without running the slots of clickSignal.
void Button::setChecked(bool checked) {
    if (priv().checked == checked)
        return;
    priv().checked = checked;
    invalidate();
    accessibilityValueChanged();
}

void Button::setFlat(bool f) {
    flat = f;
    setTabStop(!f);
    invalidate();
}

void Button::setBold(bool b) {
    if (bold == b)
        return;
    bold = b;
    invalidate();
}

void Button::setIcon(const std::string& name) {
    setIconWithSize(name, 16);
}

void Button::setIconWithSize(const std::string& name, int size) {
    iconName = name;
    // The size does not affect loading; draw applies it together with the UI scale.
    iconSize = size < 1 ? 16 : size;
    icon.loadResource(name);
    invalidate();
}

void Button::setAlteredIconColors(std::optional<std::pair<Color, Color>> colors) {
    alteredIconColors = colors;
    invalidate();
}

// Shared end of a mouse release and a Space key-up. The checked state changes before the click is
// posted, so a slot reading isChecked sees the new state.
void Button::handleClick() {
    if (!priv().pressed)
        return;
    priv().pressed = false;
    if (priv().checkable) {
        priv().checked = !priv().checked;
        invalidate();
        accessibilityValueChanged();
    }
    invalidate();
    postClick();
}

// Without a CoreApp there is no queue and the click is dropped, though handleClick has already
// toggled the button by then.
void Button::postClick() {
    CoreApp* core = CoreApp::instance();
    if (core == nullptr)
        return;
    core->post([this, alive = std::weak_ptr<char>(m_alive)] {
        if (alive.expired())
            return;
        // The slots may wait for the piano or run a dialog: the window must outlive them, and a
        // quit must wait for them, as for a command chosen from the menu.
        std::optional<WindowHandlerScope> scope;
        if (Window* window = parent())
            scope.emplace(*window);
        // Stays the last statement: a slot may destroy the button, so no member may be used after
        // it. The scope is a local and lasts until the slots have returned.
        clickSignal();
    });
}

// Shifts the last stamp back and takes a new one, so the difference of the two is the time since
// the previous call.
void Button::stampDropDown() {
    previousDropDownTime = lastDropDownTime;
    lastDropDownTime = dropDownClock();
}

void Button::onDropDown() {
    // The previous stamp is normally the end of the last run. If the menu closed at 1000 ms and
    // this call comes at 1100 ms, the gap is 100 and the menu stays shut. That call leaves its own
    // stamp, so the next gap counts from 1100.
    stampDropDown();
    // The press that closed the menu must not open it again.
    if (MillisecondsSince(lastDropDownTime, previousDropDownTime) < 150 || menu == nullptr)
        return;
    setPressed(true);
    // A local copy, because m_alive itself cannot be read once the button is destroyed.
    const std::weak_ptr<char> alive = m_alive;
    Command* chosen = menu->exec(toScreen(Point{0, 0}));
    if (chosen != nullptr)
        chosen->triggered();
    // The menu's loop or the command may have destroyed the button.
    if (!alive.lock())
        return;
    setPressed(false);
    // A button still registered as the drag widget would have its pressed flag set again by
    // onMouseMove as the pointer passes over it.
    if (isDragging())
        parent()->setDragWidget(nullptr);
    // Marks the end of this run, from which the next call measures its gap.
    stampDropDown();
}

Color Button::textColor() const {
    const ColorSettings& cs = colorSettings();
    if (flat)
        return isOnPanel() ? cs.panelTextColor() : cs.darkColor();
    return cs.buttonTextColor();
}

void Button::drawBackground(Painter& p, Rect r) {
    const ColorSettings& cs = colorSettings();
    if (!flat) {
        Rect box = r;
        if (framed) {
            // The frame takes one pixel on each side; the themed box sits inside it.
            p.setColor(cs.lineColor());
            // A line one pixel wide centred half a pixel inside the edge covers exactly the
            // outermost pixel.
            p.drawRect(Deflate(r, 0.5f), 1.0f);
            box = Deflate(r, 1.0f);
        }
        cs.drawButton(p, box, buttonColor.value_or(cs.buttonColor()), isOnPanel(), false,
                      isFocused(), isHovered(), priv().pressed, isEnabled());
        return;
    }
    if (!isEnabled())
        return;
    std::optional<Color> tint;
    // The first match wins: checked hides the pressed tint, and pressed hides the hover tint.
    if (priv().checked)
        tint = CheckedColor();
    else if (priv().pressed)
        tint = PressedColor();
    else if (isHovered())
        tint = HoverColor(true);
    if (tint)
        p.fillRoundedRect(r, TintRadius(CurrentTheme(), p.scaleUIX()), *tint);
}

void Button::drawLabel(Painter& p, Rect r, Color color, uint32_t align) const {
    const std::string label = text();
    if (label.empty() || r.height <= float(p.lineWidth()))
        return;
    if (!isEnabled())
        color = WithAlphaTimes(color, 0.50196f);
    p.setColor(color);
    p.setFont(bold ? font().weighted(300) : font());
    p.drawText(r, label, TextAlign(align), {});
}

void Button::draw(Painter& p, Rect r) {
    drawBackground(p, r);
    const float u = scaleUIX();
    Rect content = r;
    if (priv().pressed) {
        // Truncation keeps the shift to whole pixels: at scale 1.5 the content moves by 1.
        content.x += std::trunc(u);
        content.y += std::trunc(u);
    }
    const Size size = icon.imageSize();
    const bool hasIcon = size.width > 0 && size.height > 0;
    if (hasIcon) {
        const float side = std::trunc(u * float(iconSize));
        Rect place;
        if (text().empty()) {
            // An icon without text is centred and shrinks to fit a small button.
            const float w = std::min(side, content.width);
            const float h = std::min(side, content.height);
            place = {content.x + (content.width - w) / 2, content.y + (content.height - h) / 2, w,
                     h};
        } else {
            const float gap = std::trunc(u * (flat ? 4.0f : 6.0f));
            const float w = std::min(side, content.width - gap);
            const float h = std::min(side, content.height);
            place = {content.x + gap, content.y + (content.height - h) / 2, w, h};
            // The text gives way to the icon and a gap on both sides of it. At scale 1.5, a
            // 16-unit icon on a themed button has side 24 and gap 9, so the text starts 42 further
            // right and has 42 less width.
            content.x += 2 * gap + side;
            content.width -= 2 * gap + side;
        }
        DrawToolImage(p, place, icon, isEnabled(), alteredIconColors);
    }
    drawLabel(p, content, textColor(), hasIcon ? TextLeft : TextHCenter);
}

CheckBox::CheckBox(const std::string& text, Window& window) : Button(text, window) {
    // Makes handleClick toggle the state; Return still posts a click without toggling.
    setCheckable(true);
}

CheckBox::~CheckBox() = default;

int CheckBox::defaultHeight() const {
    return static_cast<int>(scaleUIX() * 22);
}

void CheckBox::draw(Painter& p, Rect r) {
    const ColorSettings& cs = colorSettings();
    const float u = scaleUIX();
    // The box is square and never wider than the widget.
    const float side = std::min(u * 16.06f, r.width);
    const Rect box{r.x, r.y + (r.height - side) / 2, side, side};
    const Color control = cs.controlColor();
    const Color fill = isPressed() ? MergeColors(control, Color::fromRgb(0, 0, 0), 0.05f) : control;
    cs.drawBox(p, box, fill, std::nullopt, std::nullopt, isFocused(), isHovered(), isEnabled());
    if (isChecked())
        DrawCheck(p, box, std::nullopt, cs.symbolColor());
    const float gap = std::trunc(u * 6);
    const Rect label{box.x + side + gap, r.y, r.width - side - gap, r.height};
    // The label lies beside the box, not on a button face, so the button text colour is not used
    // even though the widget is not flat.
    const Color color = isOnPanel() ? cs.panelTextColor() : cs.darkColor();
    drawLabel(p, label, color, TextLeft);
}

} // namespace ui
