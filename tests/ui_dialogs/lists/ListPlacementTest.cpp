/*
 * Runs a table of cases to check where a list puts its table when given less height than the
 * header needs.
 */
#include "ListFixture.h"

namespace {

using kvtest::ListFixture;

class ListPlacementTest : public ListFixture {};

TEST_F(ListPlacementTest, ATableIsNeverPlacedLowerThanItsHeader) {
    const struct {
        bool header;
        ui::Rect given;
        ui::Rect placed;
    } cases[] = {
        {true, {10, 20, 100, 50}, {10, 20, 100, 50}},
        {true, {10, 20, 100, 24}, {10, 20, 100, 24}},
        {true, {10, 20, 100, 23.5f}, {10, 20, 0, 24}},
        {true, {10, 20, 100, 10}, {10, 20, 0, 24}},
        {true, {10, 20, 100, 0}, {10, 20, 0, 24}},
        {false, {10, 20, 100, 10}, {10, 20, 100, 10}},
        {false, {10, 20, 100, 0}, {10, 20, 100, 0}},
    };
    // At 24 the rectangle is kept; at 23.5 the height is raised to 24 and the width becomes 0.
    // Without a header even height 0 passes unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.header << " " << c.given.height);
        table().header = c.header;
        table().headerHeight = 24;
        list->setRect(c.given);
        EXPECT_EQ(table().frame(), c.placed);
    }
}

} // namespace
