#pragma once

#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/params/ItemInfos.h"

// Static text on a panel: the caption in front of a control, a "label" element or a section's
// header. It has no parameter and no MIDI traffic; it sits in its panel's list of controls so
// that the panel's lookups by title and its enabling and showing rules reach it with the
// control it names. Main thread only.
class MidiLabel : public MidiCtrl<ui::Label, ItemType::Label, LabelInfo> {
public:
    MidiLabel(ui::Window& window, IMidiDeviceClient* client, const LabelInfo& info);
    ~MidiLabel() override;

    void setParamsIter(const Iter&) override {}
    // On a horizontal panel, and for a header, the item's width; otherwise the text's width,
    // whatever the item says.
    int defaultWidth() const override;
    // A header on the header band, indented and bold; any other text one unit lower. Faded on
    // a disabled label or a greyed panel.
    void draw(ui::Painter& painter, ui::Rect rect) override;
    // 0 for a label without a title (empty or one blank), which accessibility skips.
    int accessibilityId() const override;
};
