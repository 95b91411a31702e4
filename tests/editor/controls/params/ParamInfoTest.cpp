#include "editor/controls/params/ItemInfos.h"

#include <gtest/gtest.h>

TEST(ParamInfoTest, NewRecordHasNoBitFieldAndNoAddress) {
    ParamInfo param;
    EXPECT_FALSE(param.hasBitField());
    EXPECT_FALSE(param.hasAddress());
    EXPECT_EQ(param.max, -1);
    EXPECT_EQ(param.default_, -1);
}
