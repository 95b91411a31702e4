#pragma once

#include "core/app/Signal.h"
#include "ui/painting/Font.h"
#include "ui/widgets/NativeViewWidget.h"

#include <optional>
#include <string>
#include <string_view>

namespace ui {

// The multi-line text editor, a platform text view in a scrolled view. Every key typed into it
// stays in it (Tab, Return and Enter edit the text). Main thread only.
class NTextEdit : public NativeViewWidget {
public:
    explicit NTextEdit(Window& window);
    ~NTextEdit() override;

    // Every change, typed or set, with the whole text.
    qv::signal<std::string> textChanged;

    std::string text() const override;
    // Replaces the text, then reports it as a typed change does.
    void setText(std::string_view text) override;
    void selectAll();
    // The font becomes the editor's own (instead of the application font).
    void setTextFont(const Font& font);
    // Four one-line heights.
    int defaultHeight() const override;
    void onRescale() override;

    // The platform view reports a change of the text by the user.
    void onNativeTextChanged();

private:
    TextViewBackend* m_text = nullptr;
    std::optional<Font> m_font;
};

} // namespace ui
