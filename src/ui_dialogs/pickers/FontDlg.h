#pragma once

#include "ui/dialogs/Dialog.h"
#include "ui/painting/Font.h"
#include "ui/platform/WindowId.h"
#include "ui/widgets/Widget.h"
#include "ui_dialogs/lists/NComposite.h"
#include "ui_dialogs/lists/NListCtrl.h"

#include <optional>
#include <string>

// Asks for a font in a modal FontDlg: the font the three lists select when the dialog ends with
// OK; nothing on Cancel or when it is closed. The dialog is gone before it returns.
std::optional<ui::Font> PromptFont(const std::string& title, const ui::Font& start,
                                   WindowId__* parent = nullptr);

// The preview of a font: the program's name in the widget's own font, centred in a faint
// outline. Transparent and no tab stop.
class SampleCtrl : public ui::Widget {
public:
    explicit SampleCtrl(ui::Window& window);
    ~SampleCtrl() override;

    // Makes the font the widget's own, repaints and lets the window lay out again for it.
    void setFont(const ui::Font& font);

    void draw(ui::Painter& painter, ui::Rect rect) override;
    int defaultHeight() const override;
};

// Three lists (family, style, size) and a sample of the font they select. The family list
// starts with "(Default)", the system font, followed by the installed families in alphabetical
// order; the styles are eight weights from Thin to Bold and the sizes 12 to 48 points. A double
// click on any list ends it with OK. Main thread only.
class FontDlg : public ui::Dialog {
public:
    // A list of plain strings without header or stripes; typing selects the first entry that
    // begins with the typed letters.
    class ItemListView : public StringListView {
    public:
        explicit ItemListView(ui::Window& window);
        ~ItemListView() override;
    };
    using ItemList = ui::NComposite<ItemListView>;

    static constexpr int kStyles = 8;
    static constexpr int kMinSize = 12;
    static constexpr int kMaxSize = 48;

    FontDlg(const ui::Font& start, const std::string& title, WindowId__* parent = nullptr);
    ~FontDlg() override;

    // The family entry that stands for the start font, once the window is set up.
    void onInitWindow() override;
    // OK takes the selected font; every result is accepted.
    bool done(int result) override;

    // The family, weight and size the lists select: no family (or "(Default)") gives the
    // system's face, no style 400, and no size the starting size.
    ui::Font currentFont() const;
    // The starting font; after OK the chosen one.
    const ui::Font& font() const { return m_font; }

    // The weight of style index i (0 to 7), 400 for any other index.
    static int to_weight(int index);
    // The style index that shows the weight: heavier than Bold counts as Bold, any weight
    // without a style of its own as Regular.
    static int from_weight(int weight);

    const std::string defaultName = "(Default)";
    ItemListView& familyList() { return *m_familyList->ctrl; }
    ItemListView& styleList() { return *m_styleList->ctrl; }
    ItemListView& sizeList() { return *m_sizeList->ctrl; }
    SampleCtrl& sample() { return *m_sample; }

private:
    void fillLists();
    ui::BoxLayout* buildListRow();
    void selectStart();
    void connectLists();

    ItemList* m_familyList = nullptr;
    ItemList* m_styleList = nullptr;
    ItemList* m_sizeList = nullptr;
    SampleCtrl* m_sample = nullptr;
    ui::Font m_font;
};
