/*
 * Offers completions for an edit box and reports the one picked. showAll and showFiltered ask the
 * data source for strings and pass them to showCompleter, which places, sizes and fills the
 * pop-up. A row is picked by a click or by Return on the selection, which mouse moves and the
 * arrow keys change; both ways end in complete.
 */
#include "ui_dialogs/edits/Completer.h"

#include "core/text/StringUtils.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

constexpr int kMaxRows = 20;

// The code points of a UTF-8 text; a byte that starts no valid sequence stands for itself.
std::wstring Widen(std::string_view text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        // Keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes. C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        char32_t code = extra == 0 ? lead : lead & (0x3F >> extra);
        std::size_t n = 1;
        for (; extra > 0 && n <= std::size_t(extra) && i + n < text.size(); ++n) {
            const auto next = static_cast<unsigned char>(text[i + n]);
            if ((next & 0xC0) != 0x80)
                break;
            code = (code << 6) | (next & 0x3F);
        }
        // The sequence was cut short, so only its first byte is used and reading resumes at the
        // next.
        if (n != std::size_t(extra) + 1) {
            code = lead;
            n = 1;
        }
        out.push_back(wchar_t(code));
        i += n;
    }
    return out;
}

} // namespace

CompleterListView::CompleterListView(ui::Window& window) : StringListView(window) {}

CompleterListView::~CompleterListView() = default;

void CompleterListView::onMouseMove(const MouseEvent& event) {
    const int row = itemAt({float(event.x), float(event.y)}).first;
    if (row >= 0 && row < rows() && curSel() != row)
        setCurSel(row, {row});
}

void CompleterListView::onItemClicked(int row, int) {
    rowClicked(row);
}

Completer::Completer(ui::Window& parent)
    : ui::PopupWindow(parent, false, true), m_list(new CompleterListView(*this)) {
    m_list->hideHeader();
    m_list->setEditingFlag(true);
    m_list->rowClicked.connect([this](int row) { complete(row); });
    auto* box = new ui::VLayout(this);
    box->addExpanded(new ui::NItem(m_list), ui::Stretch(1));
    setWindowLayout(box);
}

Completer::~Completer() = default;

void Completer::showAll(ui::Point screen, int width) {
    if (!m_data)
        return;
    m_list->setHilight("", 0);
    showCompleter(m_data(""), screen, width);
}

void Completer::showFiltered(const std::string& text, ui::Point screen, int width) {
    if (!m_data)
        return;
    std::vector<std::string> strings = m_data(text);
    // Two or more strings are shown even if one of them equals the text.
    if (strings.empty() || (strings.size() == 1 && qv::w_iequals(Widen(strings[0]), Widen(text)))) {
        showWindow(false);
        return;
    }
    m_list->setHilight(text, 0);
    showCompleter(std::move(strings), screen, width);
}

void Completer::showCompleter(std::vector<std::string> strings, ui::Point screen, int width) {
    setWindowPos(screen);
    const int rowHeight = m_list->modelRowHeight();
    const int rows = std::min(int(strings.size()), kMaxRows);
    // 3 strings at row height 18 give 56, and 50 strings stop at 20 rows, 362.
    setWindowSize({float(width), float(rowHeight * rows + 2)});
    m_list->items = std::move(strings);
    m_list->updateContents(true, true);
    showWindow(true);
}

void Completer::complete(int row) {
    showWindow(false);
    // A row outside the list still hides the pop-up but chooses nothing.
    if (row < 0 || row >= m_list->rows())
        return;
    m_lastChosen = m_list->itemText(row, 0);
    chosen.post(m_lastChosen);
}

void Completer::onKeyDown(const KeyEvent& event) {
    if (!isWindowVisible())
        return;
    const int n = m_list->rows();
    switch (event.key) {
    case ui::Key_Escape:
        showWindow(false);
        event.handled = true;
        break;
    case ui::Key_Return:
    case ui::Key_Enter:
        if (m_list->curSel() != -1)
            complete(m_list->curSel());
        // Return counts as handled even without a selection; the pop-up then stays open.
        event.handled = true;
        break;
    case ui::Key_Up:
    case ui::Key_Down:
        // moveSelection divides by the row count, so an empty list must not reach it.
        if (n > 0) {
            moveSelection(event.key == ui::Key_Up ? -1 : 1);
            event.handled = true;
        }
        break;
    default:
        break;
    }
}

// Step -1 goes up and 1 down, both wrapping; without a selection Up takes the last row and
// Down the first.
void Completer::moveSelection(int step) {
    const int n = m_list->rows();
    const int s = m_list->curSel();
    // Adding n keeps the sum from going negative: of 5 rows, Up from 0 gives 4 % 5 = 4 and Down
    // from 4 gives 10 % 5 = 0.
    const int row = s == -1 ? (step > 0 ? 0 : n - 1) : (s + step + n) % n;
    m_list->setCurSel(row, {row});
}
