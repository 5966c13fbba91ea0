/*
 * Checks that creating the attic scene yields an object, with no harness started.
 */
#include <gtest/gtest.h>

#include "rooms/attic/attic.h"
#include "tests/engine/support.h"

namespace eng::test {
namespace {

TEST(Attic, Builds) { EXPECT_NE(Scene_Attic::create(), nullptr); }

}  // namespace
}  // namespace eng::test
