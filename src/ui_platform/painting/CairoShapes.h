#pragma once

#include "ui/painting/PainterBackend.h"

#include <cairo.h>

namespace ui {

// Replaces the current path with the shape's outline. An ellipse with no width or height adds
// nothing (cairo cannot scale by 0); a rounded rectangle's radius is limited to half its
// smaller side.
void AddShapePath(cairo_t* cr, const Shape& shape);
// The gradient as a cairo linear pattern, not extended beyond its ends; owned by the caller.
cairo_pattern_t* CreateGradient(const GradientBrush& gradient);
// Blurs the alpha of an A8 image surface in place, roughly as a Gaussian of the given
// standard deviation in pixels (three box passes each way).
void BlurAlpha(cairo_surface_t* surface, double sigma);

} // namespace ui
