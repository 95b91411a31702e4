#pragma once

#include "core/app/Signal.h"
#include "core/app/Timer.h"
#include "core/text/TextConv.h"
#include "ui/widgets/Widget.h"

#include <string>
#include <vector>

// A self-drawn field of fixed texts and numeric sub-fields laid out by a mask such as
// "##/##/####": each run of '#' is one field as many digits wide. One field is current; the
// arrow keys, the wheel and typed digits change it. Typed digits are pending until the typing
// timer runs out (750 ms after the last digit), the field changes or a new mask is set; a typed
// number outside the field's limits is then dropped. Main thread only.
class MultiEdit : public ui::Widget {
public:
    struct Field {
        int width = 0; // digits
        bool padded = false;
        int minimum = -1; // -1: no limit
        int maximum = -1; // -1: no limit
        int value = -1;   // -1: nothing entered
        int left = 0;     // the field's left edge in the last drawing
    };

    explicit MultiEdit(ui::Window& window);
    ~MultiEdit() override;

    // Rebuilds the pieces and fields; the first field becomes current.
    void setMask(const std::string& mask);
    // Neither repaints; a field index out of range is ignored.
    void setRange(int field, int minimum, int maximum);
    void setPadded(int field, bool padded);
    // Repaints; no signal.
    void setNumber(int field, int value);
    // -1 for an index out of range.
    int getNumber(int field) const;
    void setCurrentIndex(int field);
    int currentIndex() const { return m_current; }
    // The current field; only valid while there are fields.
    const Field& currentItem() const { return m_fields[std::size_t(m_current)]; }
    // Stores the value in the current field and emits numberChanged.
    void changeValue(int value);
    // The last field whose left edge lies left of x becomes current; nothing when none does.
    void selectItemByPosition(int x);

    const std::vector<Field>& fields() const { return m_fields; }
    const std::vector<MaskToken>& pieces() const { return m_pieces; }
    const std::string& typedText() const { return m_typed; }

    void onKeyDown(const KeyEvent& event) override;
    void onChar(const CharEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseWheel(const MouseEvent& event) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    int accessibilityId() const override { return 3; }

    // (field index, new value) after a change by the user.
    qv::signal<int, int> numberChanged;
    // Restarted by every digit; its timeout applies the typed text.
    Timer typingTimer;

private:
    bool isField(int field) const { return field >= 0 && field < int(m_fields.size()); }
    void applyTyped();
    // Applies a pending entry, makes the field current and forgets the typed text.
    void moveTo(int field);
    void step(int delta);
    // The number shown in a field that is not being typed into.
    std::string fieldText(const Field& field) const;

    std::vector<MaskToken> m_pieces;
    std::vector<Field> m_fields;
    int m_current = 0;
    std::string m_typed;
    qv::scoped_connection m_timeout;
};
