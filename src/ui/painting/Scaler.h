#pragma once

namespace ui {

// The source of the UI scale: the factor by which a size in UI units becomes a size in points.
// Windows, widgets, layout items and painters are scalers.
class Scaler {
public:
    // Scaled metrics, chosen by callers by number; see uixMetric.
    enum UixMetrics : int {};
    // Fixed metrics in UI units, chosen by number; see getMetric.
    enum Metrics : int {};

    virtual ~Scaler() = default;
    virtual float scaleUIX() const = 0;
    // The device-resolution factor, 1.0 on this platform.
    virtual float scaleDPI() const = 0;

    // The width of an outline: the UI scale rounded down, at least 1.
    int lineWidth() const;
    // A size from the table of scaled metrics at this scale; 0 for an index above 22.
    int uixMetric(UixMetrics m) const;
    // A size in UI units from the table of fixed metrics; 0 for an index above 12.
    int getMetric(Metrics m) const;
};

} // namespace ui
