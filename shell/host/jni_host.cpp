#include "shell/host/jni_host.hpp"

#include <utility>

#include "engine/core/log.hpp"

namespace cradle {

JniHost::JniHost(JavaVM* vm, std::string classPath) : vm_(vm), classPath_(std::move(classPath)) {}

#if CRADLE_HAS_JNI

namespace {

// Clears a pending Java exception; true when there was one. Any JNI call other than the
// exception functions is illegal while one is pending (checked VMs abort on it).
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

void warn(const std::string& what, const std::string& classPath, const char* methodName) {
    log::warn("host call " + classPath + "." + methodName + ": " + what);
}

// Finds the class and its method and calls it. Every local reference made here is deleted
// again: the main thread stays attached for the whole run and would collect them forever.
void callOn(JNIEnv* env, const std::string& classPath, const char* methodName) {
    jclass hostClass = env->FindClass(classPath.c_str());
    if (!hostClass) {
        clearException(env);
        warn("class not found", classPath, methodName);
        return;
    }
    jmethodID method = env->GetStaticMethodID(hostClass, methodName, "()V");
    if (!method) {
        clearException(env);
        warn("no static ()V method", classPath, methodName);
    } else {
        env->CallStaticVoidMethod(hostClass, method);
        if (clearException(env)) warn("the method threw", classPath, methodName);
    }
    env->DeleteLocalRef(hostClass);
}

}  // namespace

void JniHost::callStaticVoid(const char* methodName) {
    if (!vm_ || !methodName) return;
    JNIEnv* env = nullptr;
    bool attachedHere = false;
    jint status = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status == JNI_EDETACHED) {
        // The NDK's C++ wrapper takes JNIEnv**, the JDK's takes void**.
#if defined(__ANDROID__)
        JNIEnv** attachOut = &env;
#else
        void** attachOut = reinterpret_cast<void**>(&env);
#endif
        if (vm_->AttachCurrentThread(attachOut, nullptr) != JNI_OK) return;
        attachedHere = true;
    } else if (status != JNI_OK) {
        return;
    }
    callOn(env, classPath_, methodName);
    if (attachedHere) vm_->DetachCurrentThread();
}

#else

void JniHost::callStaticVoid(const char*) {}

#endif

}  // namespace cradle
