/*
 * Runs the bridge operations against replaceable hosts and checks which host method each one
 * reaches, whether its trace event comes first, and how the installed host is owned. A test
 * installs a host with setHost(), calls operations directly or through the shared table, then
 * inspects the host. The host and the trace are static state, so the fixture resets both after
 * each test.
 */
#include "shell/host/interface_jni.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/trace/trace.hpp"
#include "shell/host/desktop_host.hpp"
#include "tests/shell/host/host_operations.hpp"

namespace cradle {
namespace {

using host_test::kOperations;
using host_test::Operation;

// Records each call together with the number of trace events seen at that moment, so a
// test can tell that the trace event came before the host call.
class RecordingHost : public HostActivity {
  public:
    struct Call {
        std::string method;
        size_t eventsBefore;
    };
    void callStaticVoid(const char* methodName) override {
        // The name is copied into a std::string, so it must not be null, and the event count is
        // read during the call, when the order can still be seen.
        calls.push_back({methodName, trace::events().size()});
    }
    std::vector<Call> calls;
};

class InterfaceJNITest : public ::testing::Test {
  protected:
    void TearDown() override {
        InterfaceJNI::setHost(nullptr);
        trace::stop();
    }
};

TEST_F(InterfaceJNITest, EachOperationTracesThenCallsItsHostMethod) {
    auto host = std::make_shared<RecordingHost>();
    InterfaceJNI::setHost(host);
    trace::start();

    for (const Operation& op : kOperations) op.call();

    const auto& events = trace::events();
    // Both sizes are asserted before the loop because it indexes the two lists by table row.
    ASSERT_EQ(events.size(), std::size(kOperations));
    ASSERT_EQ(host->calls.size(), std::size(kOperations));
    for (size_t i = 0; i < std::size(kOperations); ++i) {
        SCOPED_TRACE(kOperations[i].hostMethod);
        EXPECT_EQ(events[i].ev, "host");
        EXPECT_EQ(events[i].text("method"), kOperations[i].hostMethod);
        EXPECT_EQ(host->calls[i].method, kOperations[i].hostMethod);
        // Call 0 must already see one event, its own. If the host were called first, it would see
        // 0 there and i in general.
        EXPECT_EQ(host->calls[i].eventsBefore, i + 1) << "the trace event comes first";
    }
}

TEST_F(InterfaceJNITest, CallsReachTheHostWithTheTraceOff) {
    auto host = std::make_shared<RecordingHost>();
    InterfaceJNI::setHost(host);

    InterfaceJNI::RateGame();

    ASSERT_EQ(host->calls.size(), 1u);
    EXPECT_EQ(host->calls[0].method, "RateGame");
    // trace::start() was not called in this test, so the call must leave no event.
    EXPECT_TRUE(trace::events().empty());
}

TEST_F(InterfaceJNITest, HostIsTheInstalledOne) {
    auto host = std::make_shared<RecordingHost>();
    InterfaceJNI::setHost(host);
    EXPECT_EQ(&InterfaceJNI::host(), host.get());
}

TEST_F(InterfaceJNITest, NullHostRestoresAFreshDesktopHost) {
    // Installs another host first, so that the null below has something to replace.
    InterfaceJNI::setHost(std::make_shared<RecordingHost>());
    InterfaceJNI::setHost(nullptr);

    auto* desktop = dynamic_cast<DesktopHost*>(&InterfaceJNI::host());
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->total(), 0);
    for (const Operation& op : kOperations) op.call();
    InterfaceJNI::BannerHide();

    // The table gives 15 calls and the extra BannerHide one more, 16 in all, which is also why
    // BannerHide counts 2.
    EXPECT_EQ(desktop->total(), static_cast<int>(std::size(kOperations)) + 1);
    EXPECT_EQ(desktop->count("BannerHide"), 2);
    EXPECT_EQ(desktop->count("ImageAddInJava"), 1);
    EXPECT_EQ(desktop->count("Saveimage"), 0) << "Saveimage calls the host by another name";
}

// A host that replaces itself during the call must stay alive until the call returns.
class SelfReplacingHost : public HostActivity {
  public:
    void callStaticVoid(const char*) override {
        // Drops the bridge's stored reference to this object while its own method is still
        // running.
        InterfaceJNI::setHost(nullptr);
        ++calls;  // would touch freed memory if the bridge did not hold the host
    }
    int calls = 0;
};

TEST_F(InterfaceJNITest, HostReplacedDuringItsCallStaysAliveUntilItReturns) {
    // The host is passed as a temporary, so the test holds no reference. A local shared_ptr here
    // would keep it alive and hide a bridge that does not.
    InterfaceJNI::setHost(std::make_shared<SelfReplacingHost>());
    InterfaceJNI::MoreGame();
    EXPECT_NE(dynamic_cast<DesktopHost*>(&InterfaceJNI::host()), nullptr);
}

}  // namespace
}  // namespace cradle
