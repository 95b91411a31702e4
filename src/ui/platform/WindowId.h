#pragma once

// Opaque handles of a native top-level window and of a native view, passed between the
// portable toolkit and the platform layer. Only the platform layer knows what they point to;
// the portable code compares and forwards them, nothing else.
struct WindowId__;
struct WidgetId__;
