#pragma once

#include "ui/platform/PointerService.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kvtest {

// A pointer that goes where it is put or warped, on one screen whose work area the test sets,
// and writes what the drag asked of it into a journal: "warp x,y", "hide", "show", "grab",
// "release".
class FakePointer final : public ui::PointerService {
public:
    ui::Point position() override { return at; }
    ui::Rect workArea(ui::Point) override { return work; }
    bool canWarp() override { return warpable; }
    void warp(ui::Point p) override {
        at = p;
        journal.push_back("warp " + Number(p.x) + "," + Number(p.y));
    }
    void setVisible(bool visible) override { journal.push_back(visible ? "show" : "hide"); }
    void grab() override { journal.push_back("grab"); }
    void release() override { journal.push_back("release"); }

    // Whole numbers without a fraction, others with two decimals.
    static std::string Number(float v) {
        const std::string whole = std::to_string(static_cast<long long>(v));
        if (float(static_cast<long long>(v)) == v)
            return whole;
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", double(v));
        return text;
    }

    ui::Point at;
    // Inset by 5 on each side: the span runs from 5 to 1004 across and 5 to 804 down.
    ui::Rect work{0, 0, 1010, 810};
    bool warpable = true;
    std::vector<std::string> journal;
};

} // namespace kvtest
