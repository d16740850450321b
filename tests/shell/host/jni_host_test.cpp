/*
 * Checks what the JNI host does without a JVM: the class it names by default and a call made
 * through a null VM.
 */
#include "shell/host/jni_host.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace cradle {
namespace {

TEST(JniHostTest, NamesTheHostActivityClassByDefault) {
    JniHost host(nullptr);
    EXPECT_STREQ(host.classPath().c_str(), kHostActivityClassPath);
    EXPECT_EQ(std::strchr(kHostActivityClassPath, '.'), nullptr) << "JNI wants slashes";
}

TEST(JniHostTest, WithoutAVmACallIsQuietlyDropped) {
    std::vector<std::string> warnings;
    log::Sink previous =
        log::setSink([&](std::string_view message) { warnings.emplace_back(message); });

    JniHost host(nullptr);
    host.callStaticVoid("RateGame");

    // The sink writes to a local vector, so the previous one is put back before the test ends.
    log::setSink(previous);
    EXPECT_TRUE(warnings.empty());
}

}  // namespace
}  // namespace cradle
