#pragma once

#include "core/graphics/Color.h"

// Colours that do not depend on a colour set: the accent-tinted bases the system set is made
// of, and the fixed colours of tool tips, links, separators, in-place editors and button states.

namespace ui {

// #E9E9E9, #050505 and #F3F3F3 tinted by 1, 2 and 1 per cent of the colour.
Color AccentedLightColor(Color c);
Color AccentedDarkColor(Color c);
Color AccentedDialogColor(Color c);
// White, whatever the colour.
Color AccentedWindowColor(Color c);
Color AccentedControlColor(Color c);
Color AccentedButtonColor(Color c);
// The grey level g (its low byte) tinted by 2 per cent of the colour below 129, else 1 per cent.
Color AccentedGray(int g, Color c);

Color HyperlinkColor();
Color TooltipColor();
// The application's system dark text colour a quarter of the way to the tool-tip background.
Color TooltipTextColor();
// The background of in-place editors.
Color InlineColor();
Color InlineBorderColor();
Color HeaderColor(Color c);
// Black at the alpha (0 to 255).
Color SeparatorColor(int alpha);
Color LightSeparatorColor();
Color DarkSeparatorColor();
Color GroupColor();
Color GroupBorderColor();
Color CheckedColor();
Color PressedColor();
Color HoverColor(bool strong);

} // namespace ui
