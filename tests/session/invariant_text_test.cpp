#include "session/invariant_text.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

// velorin-sim's report of a broken invariant is read by outside tools: the
// value alone, or each value by its field's name, to the digits that bring
// a float back.
TEST(InvariantText, AValueAloneOrEachByItsName) {
    SimulationState backwards;
    backwards.engine_rpm = -1.25f;
    const auto alone = check_invariants(backwards, false);
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->field, "engine_rpm");
    EXPECT_EQ(invariant_values_text(*alone), "-1.25");

    SimulationState unbalanced;
    unbalanced.mg1_rpm = 0.1f;
    const auto pair = check_invariants(unbalanced, false);
    ASSERT_TRUE(pair);
    EXPECT_EQ(pair->field, "mg1_rpm");
    EXPECT_EQ(invariant_values_text(*pair), "mg1_rpm=0.100000001 mg2_rpm=0");
}

}  // namespace
}  // namespace velorin
