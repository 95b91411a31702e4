/*
 * One timer drives the flashing: flash shows the first colour and starts it, and each timeout
 * calls onFlash.
 */
#include "ui_dialogs/bars/FlashButton.h"

FlashButton::FlashButton(ui::Window& window) : ui::Button("", window) {
    connect(m_flashTimer.timeout, *this, &FlashButton::onFlash);
}

FlashButton::~FlashButton() = default;

void FlashButton::flash(Color color1, Color color2, int intervalMs) {
    m_flashColor1 = color1;
    m_flashColor2 = color2;
    buttonColor = color1;
    invalidate();
    // Stops a flash still running before the timer starts with the new interval.
    onSetColor();
    invalidate();
    m_flashTimer.start(intervalMs);
}

void FlashButton::flash(Color color, int intervalMs) {
    flash(color, color, intervalMs);
}

void FlashButton::onSetColor() {
    m_flashTimer.stop();
}

void FlashButton::onFlash() {
    // Equal colours mark the one-shot form, so the first tick already ends it.
    if (m_flashColor1 == m_flashColor2) {
        buttonColor.reset();
        invalidate();
        onSetColor();
        return;
    }
    if (buttonColor == m_flashColor1)
        buttonColor = m_flashColor2;
    else
        buttonColor = m_flashColor1;
    invalidate();
}
