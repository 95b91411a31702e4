#include "core/graphics/Geometry.h"

#include <gtest/gtest.h>

TEST(Geometry, FittedToKeepsTheAspectInsideTheTarget) {
    const ui::Size fitted = ui::Size{100, 100}.fittedTo({100, 50});
    EXPECT_FLOAT_EQ(fitted.width, 50);
    EXPECT_FLOAT_EQ(fitted.height, 50);
    const ui::Size grown = ui::Size{2, 1}.fittedTo({10, 10});
    EXPECT_FLOAT_EQ(grown.width, 10);
    EXPECT_FLOAT_EQ(grown.height, 5);
}

TEST(Geometry, SetWidthAndHeightMoveTheOriginByTheAlignment) {
    struct Case {
        int align;
        float origin;
    };
    // Old extent 10, new extent 3: the difference is 7.
    for (const Case c : {Case{0, 1}, Case{1, 4}, Case{2, 4.5f}, Case{3, 8}}) {
        ui::Rect r{1, 1, 10, 10};
        r.setWidth(3, ui::Horizontal_Align(c.align));
        r.setHeight(3, ui::Vertical_Align(c.align));
        EXPECT_EQ(r, (ui::Rect{c.origin, c.origin, 3, 3})) << "alignment " << c.align;
    }
}

TEST(Geometry, WholeNumberCentringCutsTowardZero) {
    ui::Rect r{0, 0, 10, 10};
    r.setWidth(13, ui::HCenterWhole); // -1.5 becomes -1
    EXPECT_FLOAT_EQ(r.x, -1);
}
