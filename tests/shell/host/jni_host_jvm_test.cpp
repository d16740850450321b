// Runs the JNI host against a real JVM started in this process, with the JVM's JNI checks
// on (-Xcheck:jni): a call made with an exception pending or a growing pile of local
// references shows up as a warning in the JVM's output, which the tests capture.
#include <gtest/gtest.h>
#include <jni.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "shell/host/interface_jni.hpp"
#include "shell/host/jni_host.hpp"
#include "tests/shell/host/host_operations.hpp"

namespace cradle {
namespace {

constexpr char kFaultyHost[] = "org/cradle/test/FaultyHost";

// What the JVM printed. Never freed: JVM threads may still print while the process exits.
struct VmOutput {
    std::mutex mutex;
    std::string text;
};
VmOutput& vmOutput() {
    static auto* output = new VmOutput;
    return *output;
}

std::string takeVmOutput() {
    std::lock_guard lock(vmOutput().mutex);
    return std::exchange(vmOutput().text, {});
}

extern "C" jint JNICALL captureVmOutput(FILE*, const char* format, va_list args) {
    char buffer[4096];
    int length = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard lock(vmOutput().mutex);
    vmOutput().text += buffer;
    return length;
}

// One JVM for the whole process (JNI allows only one), started on first use so that
// listing the tests starts none.
JavaVM* testVm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + CRADLE_TEST_JAVA_CLASS_PATH;
        JavaVMOption options[] = {
            {const_cast<char*>(classPath.c_str()), nullptr},
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&captureVmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK)
            return static_cast<JavaVM*>(nullptr);
        return created;
    }();
    return vm;
}

JNIEnv* currentEnv() {
    JNIEnv* env = nullptr;
    if (testVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return nullptr;
    return env;
}

// Calls a static no-argument method of `classPath` returning `signature`'s type and hands
// the result to `read`; every local reference made is dropped with the frame.
template <typename Read>
void callStaticGetter(const char* classPath, const char* method, const char* signature, Read read) {
    JNIEnv* env = currentEnv();
    ASSERT_NE(env, nullptr);
    ASSERT_EQ(env->PushLocalFrame(8), JNI_OK);
    jclass cls = env->FindClass(classPath);
    jmethodID id = cls ? env->GetStaticMethodID(cls, method, signature) : nullptr;
    if (id) read(env, cls, id);
    bool threw = env->ExceptionCheck();
    if (threw) env->ExceptionDescribe();
    env->PopLocalFrame(nullptr);
    ASSERT_NE(id, nullptr) << classPath << "." << method;
    ASSERT_FALSE(threw);
}

// The host activity's record of the methods that ran since the last take.
std::string takeHostCalls() {
    std::string calls;
    callStaticGetter(kHostActivityClassPath, "takeCalls", "()Ljava/lang/String;",
                     [&](JNIEnv* env, jclass cls, jmethodID id) {
                         auto text = static_cast<jstring>(env->CallStaticObjectMethod(cls, id));
                         if (env->ExceptionCheck() || !text) return;
                         const char* chars = env->GetStringUTFChars(text, nullptr);
                         calls = chars;
                         env->ReleaseStringUTFChars(text, chars);
                     });
    return calls;
}

int faultyHostFineCalls() {
    int count = -1;
    callStaticGetter(kFaultyHost, "fineCalls", "()I", [&](JNIEnv* env, jclass cls, jmethodID id) {
        count = env->CallStaticIntMethod(cls, id);
    });
    return count;
}

class JniHostJvmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(testVm(), nullptr) << "could not start the JVM";
        takeHostCalls();
        takeVmOutput();
        previousSink_ =
            log::setSink([this](std::string_view message) { warnings_.emplace_back(message); });
    }
    void TearDown() override {
        log::setSink(previousSink_);
        InterfaceJNI::setHost(nullptr);
    }

    std::vector<std::string> warnings_;

  private:
    log::Sink previousSink_;
};

TEST_F(JniHostJvmTest, EachOperationRunsItsJavaMethod) {
    InterfaceJNI::setHost(std::make_shared<JniHost>(testVm()));

    for (const host_test::Operation& op : host_test::kOperations) {
        SCOPED_TRACE(op.hostMethod);
        op.call();
        EXPECT_FALSE(currentEnv()->ExceptionCheck());
        EXPECT_EQ(takeHostCalls(), op.hostMethod);
    }
    EXPECT_TRUE(warnings_.empty());
    EXPECT_EQ(takeVmOutput(), "");
}

struct Fault {
    const char* what;
    const char* classPath;
    const char* method;
};

const Fault kFaults[] = {
    {"missing class", "org/cradle/test/NoSuchHost", "Fine"},
    {"class whose static initialiser throws", "org/cradle/test/BrokenInitHost", "Fine"},
    {"missing method", kFaultyHost, "NoSuchMethod"},
    {"method returning a value", kFaultyHost, "ReturnsInt"},
    {"method taking an argument", kFaultyHost, "TakesArgument"},
    {"instance method", kFaultyHost, "Instance"},
    {"method that throws", kFaultyHost, "Throws"},
};

TEST_F(JniHostJvmTest, FaultIsWarnedClearedAndTheNextCallWorks) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.what);
        warnings_.clear();
        int fineBefore = faultyHostFineCalls();

        JniHost(testVm(), fault.classPath).callStaticVoid(fault.method);
        EXPECT_FALSE(currentEnv()->ExceptionCheck());
        JniHost(testVm(), kFaultyHost).callStaticVoid("Fine");

        EXPECT_EQ(faultyHostFineCalls(), fineBefore + 1);
        ASSERT_EQ(warnings_.size(), 1u);
        EXPECT_NE(warnings_[0].find(std::string(fault.classPath) + "." + fault.method),
                  std::string::npos)
            << warnings_[0];
        EXPECT_EQ(takeVmOutput(), "");
    }
}

// The game's main thread stays attached for the whole run, so every local reference a
// call leaves behind would pile up; the JVM warns once they pass its capacity.
TEST_F(JniHostJvmTest, ManyCallsLeaveNoLocalReferences) {
    JniHost host(testVm());
    for (int i = 0; i < 200; ++i) host.callStaticVoid("BannerShow_Header");
    JniHost(testVm(), kFaultyHost).callStaticVoid("NoSuchMethod");  // a failing call too

    std::string calls = takeHostCalls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), ',') + 1, 200);
    EXPECT_EQ(takeVmOutput(), "");
}

TEST_F(JniHostJvmTest, CallFromAnotherThreadLeavesItsAttachmentAsFound) {
    for (bool attachedBefore : {false, true}) {
        SCOPED_TRACE(attachedBefore ? "thread attached before" : "thread not attached");
        jint statusAfter = JNI_ERR;
        std::thread worker([&] {
            JavaVM* vm = testVm();
            JNIEnv* env = nullptr;
            if (attachedBefore) vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
            JniHost(vm).callStaticVoid("Share");
            statusAfter = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
            if (attachedBefore) vm->DetachCurrentThread();
        });
        worker.join();

        EXPECT_EQ(statusAfter, attachedBefore ? JNI_OK : JNI_EDETACHED);
        EXPECT_EQ(takeHostCalls(), "Share");
    }
    EXPECT_TRUE(warnings_.empty());
}

}  // namespace
}  // namespace cradle
