/*
 * Checks that a result holds either a value or an error text, and that success is told by its
 * state and not by whether the text is empty.
 */
#include "engine/core/Result.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ResultTest, ValueOrErrorNeverBoth) {
    auto ok = Engine::Result<std::unique_ptr<int>>::Success(std::make_unique<int>(4));
    ASSERT_TRUE(ok.Ok());
    EXPECT_TRUE(ok.Error().empty());
    // A unique_ptr cannot be copied, so the value has to be moved out of an rvalue result.
    auto moved = std::move(ok).Value();
    EXPECT_EQ(*moved, 4);

    auto failed = Engine::Result<int>::Failure("no such file");
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.Error(), "no such file");
    EXPECT_EQ(failed.ValueOr(7), 7);
}

TEST(ResultTest, VoidResultCarriesOnlyTheError) {
    EXPECT_TRUE(Engine::Result<void>::Success().Ok());
    // A failure with an empty text is still a failure.
    auto failed = Engine::Result<void>::Failure("");
    EXPECT_FALSE(failed.Ok());
    EXPECT_EQ(Engine::Result<void>::Failure("disk full").Error(), "disk full");
}

}  // namespace
