#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "core/values/DateTime.h"
#include "ui/painting/Font.h"
#include "ui/platform/WindowId.h"

#include <string>
#include <string_view>

namespace ui {

// The native half of one native control (Platform::createEditView and its siblings): a
// platform view placed on its window's control layer at a client rectangle. It reports to its
// control through the glue of NWidgetGlue.h (keys, presses, focus) and the control's own
// notices. Main thread only.
class NativeViewBackend {
public:
    virtual ~NativeViewBackend() = default;

    // The outermost view, the one the registry knows.
    virtual WidgetId__* viewId() const = 0;
    virtual void setFrame(Rect rect) = 0;
    virtual Rect frame() const = 0;
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
    // Asks the window to give the view the keyboard focus.
    virtual void focus() = 0;
    virtual bool hasFocus() const = 0;
    virtual void invalidate() = 0;
};

// A view that edits text: the one-line field and the multi-line editor.
class TextViewBackend : public NativeViewBackend {
public:
    virtual std::string text() const = 0;
    // Replaces the text without a change notice.
    virtual void setText(std::string_view text) = 0;
    virtual void selectAll() = 0;
    // The caret at the start (end), nothing selected.
    virtual void moveToStart() = 0;
    virtual void moveToEnd() = 0;
    virtual void setFont(const Font& font) = 0;
    virtual void setTextColor(Color color) = 0;
};

// The one-line field.
class EditViewBackend : public TextViewBackend {
public:
    virtual void setReadOnly(bool readOnly) = 0;
    virtual bool isReadOnly() const = 0;
    // In characters, never splitting one; 0: no limit. Typing and pasting stop at it.
    virtual void setMaxLength(int characters) = 0;
    virtual void setPasswordMode(bool password) = 0;
    // Shown while the field is empty.
    virtual void setHint(std::string_view hint) = 0;
    // An in-place editor: filled and outlined in the in-place colours.
    virtual void setInline(bool isInline) = 0;
};

// A month calendar.
class CalendarViewBackend : public NativeViewBackend {
public:
    virtual Date date() const = 0;
    // Without a change notice.
    virtual void setDate(const Date& date) = 0;
    // The size the calendar needs to show a month.
    virtual Size naturalSize() const = 0;
};

} // namespace ui
