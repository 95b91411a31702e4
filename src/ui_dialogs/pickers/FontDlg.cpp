/*
 * Lets the user choose a font from three lists, with a sample that follows the selection. The
 * constructor fills and lays out the lists, selects the starting style and size and then connects
 * the signals; the family follows in onInitWindow(). Row numbers carry the meaning: family row 0
 * is the default entry, a style row is an index into kStyleTable, and a size row counts up from
 * kMinSize. currentFont() turns the three rows back into a font, both for the sample and for the
 * result that done() stores on OK.
 */
#include "ui_dialogs/pickers/FontDlg.h"

#include "core/text/NaturalSorter.h"
#include "ui/layout/BoxLayout.h"
#include "ui/services/SystemServices.h"
#include "ui/widgets/Label.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kFontSpacing = 12;
constexpr int kColumnSpacing = 10;
constexpr int kListHeight = 280;

struct Style {
    const char* name;
    int weight;
};

// The position is the style's row in the list and the index that to_weight() and from_weight()
// exchange, so a new or moved entry also changes kStyles, kRegular and kBold.
constexpr std::array<Style, FontDlg::kStyles> kStyleTable{{
    {"Thin", 100},
    {"UltraLight", 200},
    {"Light", 300},
    {"SemiLight", 350},
    {"Regular", 400},
    {"Medium", 500},
    {"SemiBold", 600},
    {"Bold", 700},
}};

constexpr int kRegular = 4;
constexpr int kBold = 7;

} // namespace

std::optional<ui::Font> PromptFont(const std::string& title, const ui::Font& start,
                                   WindowId__* parent) {
    // The dialog lives on the stack, so its font is copied into the result before the dialog is
    // destroyed.
    FontDlg dialog(start, title, parent);
    if (dialog.doModal() != ui::ModalOk)
        return std::nullopt;
    return dialog.font();
}

FontDlg::ItemListView::ItemListView(ui::Window& window) : StringListView(window) {
    hideHeader();
    setNoAlternatingColors();
    setSelectionMode(1);
    typeAheadColumn = 0;
}

FontDlg::ItemListView::~ItemListView() = default;

FontDlg::FontDlg(const ui::Font& start, const std::string& title, WindowId__* parent)
    : ui::Dialog(title, parent, ui::AcrylicStyle::Window), m_font(start) {
    m_familyList = new ItemList(*this);
    m_styleList = new ItemList(*this);
    m_sizeList = new ItemList(*this);
    m_sample = new SampleCtrl(*this);
    fillLists();
    m_sample->setFont(start);
    auto* layout = new ui::VLayout(this);
    layout->setMargins({kFontSpacing, kFontSpacing, kFontSpacing, kFontSpacing});
    layout->setSpacing(kFontSpacing);
    layout->addRow(buildListRow());
    layout->addRow(new ui::Label("Sample:", *this));
    layout->addRow(m_sample);
    addButtons(layout, ui::ModalOk | ui::ModalCancel);
    setWindowLayout(layout);
    setClientSizeFixed();
    // Needs the filled lists, because it checks the size against their rows, and runs before
    // connectLists(), so these first selections do not reach the sample, which already has the
    // starting font.
    selectStart();
    connectLists();
}

FontDlg::~FontDlg() = default;

void FontDlg::fillLists() {
    std::vector<std::string> families = GetSystemFonts();
    std::sort(families.begin(), families.end(), qv::detail::nat_sorter());
    // Inserted after sorting, so that the default entry stays at row 0 whatever the families are
    // called.
    families.insert(families.begin(), defaultName);
    familyList().items = std::move(families);
    familyList().updateContents(true, true);
    for (const Style& style : kStyleTable)
        styleList().items.emplace_back(style.name);
    styleList().updateContents(true, true);
    for (int size = kMinSize; size <= kMaxSize; ++size)
        sizeList().items.push_back(std::to_string(size));
    sizeList().updateContents(true, true);
}

ui::BoxLayout* FontDlg::buildListRow() {
    auto* row = new ui::HLayout(this);
    row->setSpacing(kColumnSpacing);
    const std::pair<const char*, ItemList*> columns[] = {
        {"Font:", m_familyList}, {"Style:", m_styleList}, {"Size:", m_sizeList}};
    const int widths[] = {210, 120, 60};
    for (size_t i = 0; i < std::size(columns); ++i) {
        auto* column = new ui::VLayout(this);
        column->addVerticalLabel(columns[i].first, *this);
        column->addFixed(columns[i].second, kListHeight);
        row->addFixed(column, widths[i]);
    }
    return row;
}

void FontDlg::selectStart() {
    const int style = from_weight(m_font.weight);
    styleList().setCurSel(style, {style});
    // A size outside the list has no entry: nothing is selected rather than a missing row.
    const int size = m_font.size - kMinSize;
    // A start size of 20 gives row 8. Size 10 gives -2 and size 60 gives 48, both outside rows 0
    // to 36, so the selection is cleared.
    if (size >= 0 && size < sizeList().rows())
        sizeList().setCurSel(size, {size});
    else
        sizeList().setCurSel(-1, {});
}

void FontDlg::connectLists() {
    for (ItemList* list : {m_familyList, m_styleList, m_sizeList}) {
        // Whichever list changed, the font is put together from all three, so the sample keeps the
        // other two choices.
        connect(list->ctrl->selChanged, [this] { m_sample->setFont(currentFont()); });
        connect(list->ctrl->doubleClicked, [this](int, int) { endDialog(ui::ModalOk); });
    }
}

void FontDlg::onInitWindow() {
    ui::Dialog::onInitWindow();
    // The system's face is shown as the default entry even when the starting font names it
    // outright. A negative row clears the selection, and currentFont() then falls back to the
    // system's face.
    const bool isDefault = m_font.family.empty() || m_font.family == DefaultFontFace();
    const int row = familyList().findItem(0, isDefault ? defaultName : m_font.family);
    familyList().setCurSel(row, row < 0 ? std::vector<int>{} : std::vector<int>{row});
}

bool FontDlg::done(int result) {
    if (result == ui::ModalOk)
        m_font = currentFont();
    return true;
}

ui::Font FontDlg::currentFont() const {
    const ItemListView& families = *m_familyList->ctrl;
    const int familyRow = families.curSel();
    std::string family;
    if (familyRow >= 0 && familyRow < families.rows())
        family = families.itemText(familyRow, 0);
    // The default entry is only a label, so it must be replaced by a real face name before it gets
    // into a font.
    if (family.empty() || family == defaultName)
        family = DefaultFontFace();
    const int sizeRow = m_sizeList->ctrl->curSel();
    // Row 8 gives 20 again. With no row selected the starting size is kept, so a size of 60, which
    // the list cannot show, survives OK until the user picks another.
    const int size = sizeRow >= 0 ? sizeRow + kMinSize : m_font.size;
    return ui::Font(family, size, to_weight(m_styleList->ctrl->curSel()));
}

int FontDlg::to_weight(int index) {
    // The range is checked before the cast, since a list without a selection hands in -1, which
    // would become a huge index.
    return index >= 0 && index < kStyles ? kStyleTable[size_t(index)].weight : 400;
}

int FontDlg::from_weight(int weight) {
    // The heavier named weights have no style of their own.
    if (weight == 800 || weight == 900 || weight == 950)
        return kBold;
    // Only an exact weight matches, the nearest is not sought: 350 gives index 3, while 450 finds
    // nothing and becomes Regular, index 4.
    const auto it = std::find_if(kStyleTable.begin(), kStyleTable.end(),
                                 [weight](const Style& s) { return s.weight == weight; });
    return it == kStyleTable.end() ? kRegular : int(it - kStyleTable.begin());
}
