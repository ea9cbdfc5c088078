#include "platform/CancellationToken.h"

#include <gtest/gtest.h>

#include <memory>

using namespace tolvane;

namespace {

// One cancellation can resume a coroutine whose next step ends another wait on the same token; that
// wait's callback points into a frame that is gone and must not run.
TEST(CancellationTokenTest, CallbackRemovedByAnEarlierCallbackNeverRuns) {
    CancellationToken token;
    int laterRuns = 0;
    CancellationToken::CallbackId later = 0;
    token.onCancel([&] { token.removeCallback(later); });
    later = token.onCancel([&] { ++laterRuns; });

    token.cancel();

    EXPECT_TRUE(token.isCancelled());
    EXPECT_EQ(laterRuns, 0);
}

TEST(CancellationTokenTest, CancellingCopyMayBeDestroyedByItsOwnCallback) {
    auto owner = std::make_unique<CancellationToken>();
    const CancellationToken watcher = *owner;
    int runs = 0;
    owner->onCancel([&] { owner.reset(); });
    owner->onCancel([&] { ++runs; });

    owner->cancel();

    EXPECT_TRUE(watcher.isCancelled());
    EXPECT_EQ(runs, 1);
}

} // namespace
