#pragma once

#include "core/graphics/Color.h"
#include "ui/dialogs/Dialog.h"
#include "ui/platform/WindowId.h"
#include "ui_dialogs/pickers/ColorWidgets.h"

#include <array>
#include <optional>
#include <string>

class ValueEdit;

// Asks for a colour in a modal ColorDlg: the colour picked, always opaque, when the dialog ends
// with OK; nothing on Cancel or when it is closed. The dialog is gone before it returns.
std::optional<Color> PromptColor(const std::string& title, Color start,
                                 WindowId__* parent = nullptr);

// A hue and saturation field, a lightness bar, a swatch and six number fields (red, green,
// blue, hue, saturation, lightness, each 0..255), all kept in step with one colour held as
// hue, saturation and lightness. A double click on the field or the bar ends it with OK.
// Main thread only.
class ColorDlg : public ui::Dialog {
public:
    enum Field { Red, Green, Blue, Hue, Saturation, Lightness };

    // The starting colour's alpha is dropped.
    ColorDlg(Color start, const std::string& title, WindowId__* parent = nullptr);
    ~ColorDlg() override;

    // Makes the colour current everywhere without a notice from any of the parts.
    void setHSL(const HSL& hsl);

    const HSL& hsl() const { return m_hsl; }
    SpectrumCtrl& spectrum() { return *m_spectrum; }
    BarCtrl& bar() { return *m_bar; }
    ColorCtrl& swatch() { return *m_swatch; }
    ValueEdit& edit(Field field) { return *m_edits[field]; }

private:
    ui::BoxLayout* buildPickerRow();
    ui::BoxLayout* buildFieldRow();
    // A column of three captioned fields, from the first given.
    ui::BoxLayout* buildFieldColumn(Field first, int labelWidth);
    void connectPickers();
    void connectEdits();
    // The colour with one channel byte replaced, back as hue, saturation and lightness.
    void setChannel(Field field, int value);

    HSL m_hsl{0.0f, 0.0f, 0.0f};
    SpectrumCtrl* m_spectrum = nullptr;
    BarCtrl* m_bar = nullptr;
    ColorCtrl* m_swatch = nullptr;
    std::array<ValueEdit*, 6> m_edits{};
};
