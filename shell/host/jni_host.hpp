// Backend: the host activity reached through JNI. Needs <jni.h> at build time (a JDK on
// the desktop, the NDK on a phone) and, at run time, a JavaVM handed in at start-up
// (libjvm through JNI_CreateJavaVM on the desktop, the app's own VM on a phone). Where
// <jni.h> is absent this compiles to a host that does nothing.
//
// A call never fails loudly: a missing class or method, or a host method that throws, is
// logged as a warning and its Java exception cleared, so the next JNI call stays legal.
#pragma once

#include <string>

#include "shell/host/host_activity.hpp"

#if __has_include(<jni.h>)
#include <jni.h>
#define CRADLE_HAS_JNI 1
#else
struct JavaVM;  // only passed around when no JDK is installed
#define CRADLE_HAS_JNI 0
#endif

namespace cradle {

class JniHost : public HostActivity {
  public:
    explicit JniHost(JavaVM* vm, std::string classPath = kHostActivityClassPath);

    // Calls the static "()V" method `methodName` of the class, attaching the calling
    // thread for the call when it is not attached yet.
    void callStaticVoid(const char* methodName) override;

    const std::string& classPath() const { return classPath_; }

  private:
    JavaVM* vm_;
    std::string classPath_;
};

}  // namespace cradle
