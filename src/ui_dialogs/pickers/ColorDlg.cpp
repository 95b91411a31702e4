/*
 * Runs the colour dialog around one value, m_hsl, which setHSL copies to the pickers, the swatch
 * and the number fields. Pickers and fields report the user's changes through signals, whose
 * handlers work out a new colour and call setHSL again. Since setHSL updates the parts without
 * raising those signals, a change goes round once and stops. PromptColor wraps this in a modal
 * call and converts the result back to a Color.
 */
#include "ui_dialogs/pickers/ColorDlg.h"

#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/values/ValueEdit.h"

namespace {

constexpr int kSpacing = 12;
constexpr int kFieldSpacing = 4;
constexpr int kLabelGap = 8;
constexpr int kEditWidth = 56;
// Indexed by ColorDlg::Field, so the order must match that enum, as must the values array in
// setHSL.
constexpr const char* kCaptions[] = {"Red:", "Green:", "Blue:", "Hue:", "Sat:", "Lum:"};

HSL ToHSL(Color color) {
    HSL hsl;
    color.toHSL(std::get<0>(hsl), std::get<1>(hsl), std::get<2>(hsl));
    return hsl;
}

Color FromHSL(const HSL& hsl) {
    return Color::fromHSL(std::get<0>(hsl), std::get<1>(hsl), std::get<2>(hsl));
}

} // namespace

std::optional<Color> PromptColor(const std::string& title, Color start, WindowId__* parent) {
    HSL picked;
    {
        ColorDlg dialog(start, title, parent);
        if (dialog.doModal() != ui::ModalOk)
            return std::nullopt;
        // Copied out while the dialog still exists; the inner block destroys it before the colour
        // is built.
        picked = dialog.hsl();
    }
    Color color = FromHSL(picked);
    color.setAlpha(255);
    return color;
}

ColorDlg::ColorDlg(Color start, const std::string& title, WindowId__* parent)
    : ui::Dialog(title, parent, ui::AcrylicStyle::Window) {
    m_spectrum = new SpectrumCtrl(*this);
    m_bar = new BarCtrl(*this);
    m_swatch = new ColorCtrl(*this);
    for (ValueEdit*& edit : m_edits) {
        edit = new ValueEdit(*this);
        edit->setRange(0, 255, "");
    }
    connectPickers();
    connectEdits();
    auto* layout = new ui::VLayout(this);
    layout->setMargins({kSpacing, kSpacing, kSpacing, kSpacing});
    layout->setSpacing(kSpacing);
    layout->addRow(buildPickerRow());
    layout->addRow(buildFieldRow());
    layout->addSpacer(*this, 18);
    addButtons(layout, ui::ModalOk | ui::ModalCancel);
    setWindowLayout(layout);
    setClientSizeFixed();
    // Comes last because it writes to every widget made above; it gives them their first common
    // colour.
    setHSL(ToHSL(start));
}

ColorDlg::~ColorDlg() = default;

ui::BoxLayout* ColorDlg::buildPickerRow() {
    auto* row = new ui::HLayout(this);
    row->addCell(m_spectrum, ui::Top, *this);
    row->addSpacer(*this, kSpacing);
    row->addCell(m_bar, ui::Top, *this);
    return row;
}

ui::BoxLayout* ColorDlg::buildFieldRow() {
    auto* row = new ui::HLayout(this);
    row->setSpacing(kSpacing);
    // The swatch takes the width that the two fixed columns leave over.
    row->addExpanded(ui::AsLayoutItem(m_swatch), ui::Stretch(1));
    ui::BoxLayout* rgb = buildFieldColumn(Red, 44);
    row->addFixed(rgb, ui::dynWidth(rgb));
    ui::BoxLayout* hsl = buildFieldColumn(Hue, 35);
    row->addFixed(hsl, ui::dynWidth(hsl));
    return row;
}

// Covers three consecutive fields, so first can be at most Hue: Red gives indices 0 to 2, Hue
// gives 3 to 5.
ui::BoxLayout* ColorDlg::buildFieldColumn(Field first, int labelWidth) {
    auto* column = new ui::VLayout(this);
    column->setSpacing(kFieldSpacing);
    for (int field = first; field < first + 3; ++field) {
        auto* label = new ui::Label(kCaptions[field], *this);
        label->alignment = ui::TextRight | ui::TextVCenter;
        auto* line = new ui::HLayout(this);
        line->addFixed(label, labelWidth);
        line->addSpacer(*this, kLabelGap);
        line->addFixed(m_edits[size_t(field)], kEditWidth);
        column->addRow(line);
    }
    return column;
}

void ColorDlg::connectPickers() {
    for (ColorWidget* picker :
         {static_cast<ColorWidget*>(m_spectrum), static_cast<ColorWidget*>(m_bar)}) {
        connect(picker->hslChanged, [this](const HSL& hsl) { setHSL(hsl); });
        connect(picker->hslChosen, [this](const HSL& hsl) {
            // The colour must be stored before the dialog ends, because PromptColor reads hsl()
            // afterwards.
            setHSL(hsl);
            endDialog(ui::ModalOk);
        });
    }
}

void ColorDlg::connectEdits() {
    for (Field field : {Red, Green, Blue})
        connect(m_edits[field]->valueChanged,
                [this, field](int value) { setChannel(field, value); });
    // These three handlers replace one part and take the others from m_hsl, not from the colour
    // bytes. Setting the lightness to 0 and back therefore keeps the hue and saturation, which
    // black itself could not give back.
    connect(m_edits[Hue]->valueChanged, [this](int value) {
        setHSL({float(value) / 255, std::get<1>(m_hsl), std::get<2>(m_hsl)});
    });
    connect(m_edits[Saturation]->valueChanged, [this](int value) {
        setHSL({std::get<0>(m_hsl), float(value) / 255, std::get<2>(m_hsl)});
    });
    connect(m_edits[Lightness]->valueChanged, [this](int value) {
        setHSL({std::get<0>(m_hsl), std::get<1>(m_hsl), float(value) / 255});
    });
}

// The other two channels come from the current colour as bytes. With 200, 100, 50, a green of 0
// gives 200, 0, 50, and all three parts of m_hsl are then worked out anew from those bytes.
void ColorDlg::setChannel(Field field, int value) {
    const Color c = FromHSL(m_hsl);
    const int red = field == Red ? value : c.red();
    const int green = field == Green ? value : c.green();
    const int blue = field == Blue ? value : c.blue();
    setHSL(ToHSL(Color::fromRgb(red & 0xFF, green & 0xFF, blue & 0xFF, 255)));
}

void ColorDlg::setHSL(const HSL& hsl) {
    m_hsl = hsl;
    const Color c = FromHSL(hsl);
    for (ColorWidget* picker :
         {static_cast<ColorWidget*>(m_spectrum), static_cast<ColorWidget*>(m_bar)}) {
        picker->hsl = hsl;
        // Repainted through the dialog, since the bar's arrow reaches beyond the bar's own
        // rectangle.
        invalidateRect(picker->augmentedRect());
    }
    m_swatch->color = c;
    m_swatch->invalidate();
    const auto [h, s, l] = hsl;
    // Fractions are cut, not rounded: 0.5 * 255 is 127.5 and shows as 127.
    const int values[] = {c.red(), c.green(), c.blue(), int(h * 255), int(s * 255), int(l * 255)};
    // A normal set would raise valueChanged and lead back into setHSL.
    for (size_t i = 0; i < m_edits.size(); ++i)
        m_edits[i]->silentSetValue(values[i]);
}
