#pragma once

#include "core/app/Timer.h"
#include "core/graphics/Color.h"
#include "ui/widgets/Button.h"

// A push button that draws attention to itself by flashing its face: one colour for one
// interval, or two colours alternating every interval until the flashing is stopped. It flashes
// through the button's face colour (buttonColor); code that sets that colour afterwards calls
// onSetColor, which stops the flashing. Main thread only.
class FlashButton : public ui::Button {
public:
    // A button with an empty text that is not flashing.
    explicit FlashButton(ui::Window& window);
    ~FlashButton() override;

    // Shows colour1 at once, then colour2, colour1 and so on every interval; a flash already
    // running is replaced. Equal colours flash once (see the one-colour form).
    void flash(Color color1, Color color2, int intervalMs);
    // Shows the colour for one interval, then the theme's colour again.
    void flash(Color color, int intervalMs);
    // Stops the flashing; the face keeps whatever colour it has.
    void onSetColor() override;
    // One tick of the interval: the end of a one-colour flash, else the other colour.
    void onFlash();

    Color m_flashColor1;
    Color m_flashColor2;
    Timer m_flashTimer;
};
