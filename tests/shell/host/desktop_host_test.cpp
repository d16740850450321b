/*
 * Checks that the desktop host tallies calls by method name and in total, and that a null name
 * leaves the total unchanged.
 */
#include "shell/host/desktop_host.hpp"

#include <gtest/gtest.h>

namespace cradle {
namespace {

TEST(DesktopHostTest, CountsCallsPerMethod) {
    DesktopHost host;
    host.callStaticVoid("RateGame");
    host.callStaticVoid("MoreGame");
    host.callStaticVoid("RateGame");

    EXPECT_EQ(host.count("RateGame"), 2);
    EXPECT_EQ(host.count("MoreGame"), 1);
    // A name that was never called reads as zero.
    EXPECT_EQ(host.count("Share"), 0);
    EXPECT_EQ(host.total(), 3);
}

TEST(DesktopHostTest, IgnoresANullName) {
    DesktopHost host;
    host.callStaticVoid(nullptr);
    EXPECT_EQ(host.total(), 0);
}

}  // namespace
}  // namespace cradle
