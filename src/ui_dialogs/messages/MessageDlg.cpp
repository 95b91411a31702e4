/*
 * Builds a message box from a message, a title, an icon kind and buttons, and turns clicks and
 * keys into its result. The constructor fills heading, text and buttons first, because buildLayout
 * makes the labels, the buttons and their click handlers from them. Clicks call endDialog
 * directly; Escape, Return and the letters go through hasButton and answer, so a key that finds no
 * fitting button stays unhandled. The same three fields supply the clipboard text.
 */
#include "ui_dialogs/messages/MessageDlg.h"

#include "core/app/ProgramArgs.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/services/SystemServices.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/messages/MessageIcon.h"

#include <algorithm>

namespace ui {
namespace {

// Pixels.
constexpr int kSignPixels = 48;
constexpr int kAppIconPixels = 32;
// UI units.
constexpr int kWrapWidth = 500;
constexpr int kButtonWidth = 88;
constexpr int kMinWidthWithIcon = 363;
constexpr int kMinWidthWithout = 315;
constexpr Margins kContentWithIcon{24, 24, 29, 20};
constexpr Margins kContentWithout{20, 20, 20, 20};

std::string TitleOrApp(std::string_view title) {
    return title.empty() ? AppTitle() : std::string(title);
}

// Wrapping at kWrapWidth makes a long message grow the box downwards instead of ever wider.
Label* NewMessageLabel(const std::string& text, float scale, int weightDelta, Window& window) {
    auto* label = new Label(text, scale, weightDelta, window);
    label->wordWrap = true;
    label->wrapWidth = kWrapWidth;
    return label;
}

} // namespace

MessageDlg::MessageDlg(std::string_view message, std::string_view title,
                       std::optional<int> standard, MBIcon icon, std::vector<MBButton> extra,
                       WindowId__* parent)
    : Dialog(TitleOrApp(title), parent) {
    // The title parameter may be empty, so it is resolved again here for the heading and for the
    // icon test below.
    const std::string shownTitle = TitleOrApp(title);
    removeWindowTitle();
    MessageParts parts = SplitMessage(message, shownTitle);
    heading = std::move(parts.heading);
    text = std::move(parts.text);
    buttons = ArrangeButtons(std::move(extra), standard);
    // The application icon appears only when no sign was asked for and the title is the
    // application's own, which an empty title also becomes.
    buildLayout(icon, icon == MBIconNone && shownTitle == AppTitle());
}

MessageDlg::~MessageDlg() = default;

void MessageDlg::buildLayout(MBIcon icon, bool appIcon) {
    const bool hasIcon = icon != MBIconNone || appIcon;
    auto* root = new VLayout(this);
    auto* content = new DrawableCtrl<CompositeWidget>(*this);
    auto* row = new HLayout(this);
    row->setSpacing(20);
    row->setMargins(hasIcon ? kContentWithIcon : kContentWithout);
    content->setWidgetLayout(row);
    if (hasIcon) {
        auto* column = new VLayout(this);
        const int16_t margin = appIcon ? 4 : 0;
        column->setMargins({margin, margin, margin, margin});
        auto* picture = new MessageIcon(icon, appIcon ? kAppIconPixels : kSignPixels, *this);
        column->addFixed(picture, dynHeight(picture));
        // The stretching spacer takes the height left under the picture, which keeps the picture
        // at the top beside a tall text.
        column->addExpanded(new SpacerItem(*this), Stretch(1));
        row->addFixed(column, dynWidth(column));
    }
    auto* words = new VLayout(this);
    words->setSpacing(8);
    Label* top = NewMessageLabel(heading, 1.1f, 200, *this);
    Label* body = NewMessageLabel(text, 1.0f, 0, *this);
    words->addFixed(top, dynHeight(top));
    words->addFixed(body, dynHeight(body));
    row->addFixed(words, dynWidth(words));
    root->addFixed(content, dynHeight(content));

    auto* buttonRow = new HLayout(this);
    buttonRow->setSpacing(8);
    buttonRow->setMargins({int16_t(hasIcon ? 24 : 20), 5, 11, 11});
    buttonRow->addExpanded(new SpacerItem(*this), Stretch(1));
    for (const MBButton& entry : buttons) {
        Button* button = createButton(entry.text);
        // Copied so that the click handler holds its own value and does not depend on the loop's
        // entry.
        const int result = entry.result;
        connect(button->clickSignal, [this, result] { endDialog(result); });
        buttonRow->addFixed(button, kButtonWidth);
    }
    root->addFixed(buttonRow, dynHeight(buttonRow));
    setWindowLayout(root);
    const int minUnits = hasIcon ? kMinWidthWithIcon : kMinWidthWithout;
    // The width is the layout's own but at least the scaled minimum: with an icon at a scale of
    // 1.5, 363 gives 544.5, cut to 544.
    setClientSizeFixed([this, root, minUnits] {
        const int least = static_cast<int>(scaleUIX() * float(minUnits));
        return Size{float(std::max(root->defaultWidth(), least)), float(root->defaultHeight())};
    });
}

// Compares whole results, not mask bits: an extra button with result 10 is not taken for
// MBResultNo, although 10 & 8 is not zero.
bool MessageDlg::hasButton(int result) const {
    return std::any_of(buttons.begin(), buttons.end(),
                       [result](const MBButton& b) { return b.result == result; });
}

// Before the box is initialized or after it is dismissed, endDialog is not called and the false
// leaves the key event unhandled.
bool MessageDlg::answer(int result) {
    if (!isInitialized() || isDismissed())
        return false;
    endDialog(result);
    return true;
}

void MessageDlg::onKeyDown(const KeyEvent& event) {
    // The window's routing only: the plain dialog's Return and Escape are replaced below.
    Window::onKeyDown(event);
    if (event.handled)
        return;
    if (event.key == 'C' && KeyboardState().ctrl()) {
        CopyToClipboard(MessageClipboardText(heading, text, buttons));
        event.handled = true;
    } else if (event.key == Key_Escape) {
        // A box with OK but no Cancel also ends with ModalCancel here, so a caller can receive a
        // result that none of its buttons has. A box with just Yes and No ignores Escape.
        if (hasButton(ModalCancel) || hasButton(ModalOk))
            event.handled = answer(ModalCancel);
    } else if (event.key == Key_Return || event.key == Key_Enter) {
        if (hasButton(ModalOk))
            event.handled = answer(ModalOk);
        else if (hasButton(MBResultYes))
            event.handled = answer(MBResultYes);
    } else if (event.key == Key_Left) {
        selectPreviousItem();
        event.handled = true;
    } else if (event.key == Key_Right) {
        selectNextItem();
        event.handled = true;
    }
}

void MessageDlg::onChar(const CharEvent& event) {
    Window::onChar(event);
    if (event.handled)
        return;
    // The character is compared as it comes, so a capital Y or N is left unhandled.
    if (event.ch == 'n' && hasButton(MBResultNo))
        event.handled = answer(MBResultNo);
    else if (event.ch == 'y' && hasButton(MBResultYes))
        event.handled = answer(MBResultYes);
}

} // namespace ui
