/*
 * Paints rows and cells and runs the in-place editor. Drawing a cell lays out a check box or an
 * image and then the text from left to right, and beginEdit repeats that layout so that the editor
 * covers only the text. An edit runs from beginEdit through the editor's result signal to
 * onEditClosed, which stores the text and refreshes the list. During that time m_editing and the
 * DrawsSelectionFocused flag keep the selection in its focused colour, although the editor may
 * hold the focus.
 */
#include "core/text/TextConv.h"
#include "ui/painting/Decorations.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"
#include "ui/widgets/InlineEdit.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/lists/NListView.h"

#include <algorithm>

Color NListView::itemColor(int, int) const {
    return colorSettings().textColorFor(viewBackground());
}

std::optional<Color> NListView::rowBkColor(int) const {
    return std::nullopt;
}

bool NListView::isItemChecked(int, int) const {
    return false;
}

void NListView::setItemChecked(int, int, bool) {}

bool NListView::isColumnCheckable(int) const {
    return false;
}

void NListView::setHilight(const std::string& text, int column) {
    m_hilightText = text;
    m_hilightColumn = column;
}

void NListView::setEditingFlag(bool editing) {
    m_editing = editing;
    const uint8_t flags = behaviourFlags();
    setBehaviourFlags(
        uint8_t(editing ? flags | DrawsSelectionFocused : flags & ~DrawsSelectionFocused));
}

void NListView::setAlternatingColors(std::function<Color()> even, std::function<Color()> odd) {
    m_evenRowColor = std::move(even);
    m_oddRowColor = std::move(odd);
}

void NListView::setNoAlternatingColors() {
    m_evenRowColor = nullptr;
    m_oddRowColor = nullptr;
}

void NListView::drawCheckBox(ui::Painter& painter, ui::Rect box, int row, int column) {
    const float u = scaleUIX();
    const Color background = viewBackground();
    Color border = colorSettings().textColorFor(background);
    // The border is the text colour at about a third of its opacity: an alpha of 255 becomes 84.
    border.setAlpha(int(float(border.alpha()) * 0.33f));
    const ui::Rect inner{box.x + float(int(u)), box.y + float(int(u)),
                         box.width - 2 * float(int(u)), box.height - 2 * float(int(u))};
    colorSettings().drawBox(painter, inner, background, border, std::nullopt, false, false, true);
    if (isItemChecked(row, column))
        ui::DrawCheck(painter, inner, 1.5f * painter.scaleUIX(),
                      colorSettings().textColorFor(background));
}

void NListView::onDrawItem(ui::Painter& painter, ui::Rect rect, int row, int column) {
    const float u = scaleUIX();
    if (enableSortIndicator() && column == m_sortColumn && m_sorted)
        painter.fillRect(rect, Color::fromRgb(0, 0, 0, 6));
    painter.setFont(ui::ApplicationFont());
    // The part of the cell left of or above zero is cut off, so content starts at the visible
    // edge: x = -10 with a width of 100 becomes x = 0 with a width of 90.
    const float x = std::max(rect.x, 0.0f), y = std::max(rect.y, 0.0f);
    const float w = std::max(0.0f, rect.x + rect.width - x);
    const float h = std::max(0.0f, rect.y + rect.height - y);
    // p is the running offset from the left edge. Each step is limited to w - p, so it never
    // passes the cell's width. At a scale of 1 the text starts at 4 + 16 + 4 = 24; in a cell 10
    // wide the box shrinks to 6 and the text gets no width.
    float p = std::min(w, float(int(4 * u)));
    const float s = float(int(16 * u));
    const float gap = float(int(4 * u));
    const ui::Image* image = itemImage(row, column);
    // A checkable column shows its box even when the item also has an image; the image is then not
    // drawn.
    if (isColumnCheckable(column)) {
        drawCheckBox(painter, {x + p, y + float(int((h - s) * 0.5f)), std::min(w - p, s), s}, row,
                     column);
        p += std::min(w - p, s);
        p += std::min(w - p, gap);
    } else if (image != nullptr && image->imageSize().width > 0 && image->imageSize().height > 0) {
        const float iw = std::min(w - p, s);
        painter.drawImage({x + p, y + float(int((h - s) * 0.5f)), iw, s}, *image, 1.0f);
        p += iw;
        p += std::min(w - p, gap);
    }
    const ui::Rect text{x + p, y, std::max(0.0f, w - p), h};
    // A cell is one line: a line end, a tab or a Unicode line or paragraph separator stored in a
    // text shows as a space.
    const std::string shown = ShownOnOneLine(itemText(row, column));
    if (column == m_hilightColumn) {
        ui::DrawItemWithFilter(painter, text, shown, m_hilightText, true, itemColor(row, column));
        return;
    }
    painter.setColor(itemColor(row, column));
    painter.drawText(text, shown, ui::TextLeft | ui::TextVCenter, {});
}

std::optional<Color> NListView::rowColor(int row) const {
    if (row < 0 || row >= rows())
        return std::nullopt;
    if (auto own = rowBkColor(row))
        return own;
    // A colour from rowBkColor wins over the alternating ones. A selected row takes the even
    // colour whatever its number, unless the selection mode is 0.
    const auto& fn = (m_selectionMode != 0 && isRowSelected(row)) || row % 2 == 0 ? m_evenRowColor
                                                                                  : m_oddRowColor;
    return fn ? std::optional<Color>(fn()) : std::nullopt;
}

void NListView::drawRowBackground(ui::Painter& painter, ui::Rect rect, int row) {
    const int n = rows();
    if (const auto color = rowColor(row)) {
        // Neighbouring rows of equal colour form one block: only its first row gets a top end and
        // only its last row a bottom end. The selection below is joined in the same way.
        const bool top = row == 0 || rowColor(row - 1) != color;
        const bool bottom = row == n - 1 || rowColor(row + 1) != color;
        ui::DrawSelectionBackground(painter, rect, *color, top, bottom);
    }
    if (m_selectionMode == 0 || !isRowSelected(row))
        return;
    const bool top = row == 0 || !isRowSelected(row - 1);
    const bool bottom = row == n - 1 || !isRowSelected(row + 1);
    const bool active = isFocused() || m_editing;
    ui::DrawSelectionBackground(painter, rect, colorSettings().selectedItemColor(active), top,
                                bottom);
}

void NListView::beginEdit(int row, int column, int maxLength) {
    if (row == -1 || parent() == nullptr)
        return;
    // Scrolling comes before itemRect, because the rectangle must describe the row where it ends
    // up. Any editor still open is ended before a new one is created.
    ensureVisible(row);
    endEdit();
    ui::Rect r = itemRect(row, column);
    const ui::Rect viewport = viewportRect();
    r.x += viewport.x;
    r.y += viewport.y;
    const std::string text = editorText(row, column);
    m_editing = true;
    setBehaviourFlags(uint8_t(behaviourFlags() | DrawsSelectionFocused));
    const ui::Image* image = itemImage(row, column);
    if ((image != nullptr && image->imageSize().width > 0 && image->imageSize().height > 0) ||
        isColumnCheckable(column)) {
        const float u = scaleUIX();
        // This must stay equal to the offset in onDrawItem, with each part rounded down by itself:
        // 6 + 24 + 6 = 36 at a scale of 1.5.
        const float shift = float(int(4 * u) + int(16 * u) + int(4 * u));
        r.x += shift;
        r.width -= shift;
    }
    m_inlineEdit = new ui::InlineEdit(*parent(), r, text, true, maxLength);
    m_editConnection =
        m_inlineEdit->resultSignal.connect([this, row, column](std::optional<std::string> result) {
            onEditClosed(row, column, result);
        });
}

std::string NListView::editorText(int row, int column) const {
    std::string text = ShownOnOneLine(itemText(row, column));
    // For a text that is empty or only spaces, find_last_not_of gives npos, and npos + 1 is 0, so
    // the whole text is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void NListView::onEditClosed(int row, int column, const std::optional<std::string>& text) {
    // Cleared first, so that an endEdit reached from itemEdited or updateContents does not dismiss
    // an editor that is already closing. No text means that nothing is stored.
    m_inlineEdit = nullptr;
    if (text) {
        itemEdited(row, column, *text);
        updateContents(false, false);
    }
    m_editing = false;
    setBehaviourFlags(uint8_t(behaviourFlags() & ~DrawsSelectionFocused));
}

void NListView::endEdit() {
    if (m_inlineEdit == nullptr)
        return;
    // The member is emptied before dismiss runs, so a nested call to endEdit returns at once. The
    // pointer is only dropped here, not deleted.
    ui::InlineEdit* edit = std::exchange(m_inlineEdit, nullptr);
    edit->dismiss(true);
}
