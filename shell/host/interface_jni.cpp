/*
 * Turns each named operation into a method name and passes it to one shared routine, which traces
 * the call and then forwards it to the current host. That host lives in a single shared slot,
 * which is never left empty.
 */
#include "shell/host/interface_jni.hpp"

#include <string>
#include <utility>

#include "engine/trace/trace.hpp"
#include "shell/host/desktop_host.hpp"

namespace cradle {
namespace {

// Built on first use, and returned by reference so that setHost can replace the pointer itself.
std::shared_ptr<HostActivity>& currentHost() {
    static std::shared_ptr<HostActivity> host = std::make_shared<DesktopHost>();
    return host;
}

}  // namespace

void InterfaceJNI::setHost(std::shared_ptr<HostActivity> host) {
    // Null becomes a new DesktopHost with its counts at zero, because host() and call()
    // dereference the slot without a check.
    currentHost() = host ? std::move(host) : std::make_shared<DesktopHost>();
}

HostActivity& InterfaceJNI::host() {
    return *currentHost();
}

void InterfaceJNI::call(const char* methodName) {
    trace::emit("host", {{"method", std::string(methodName)}});
    // Hold the host for the whole call, so a host that replaces itself stays alive.
    std::shared_ptr<HostActivity> host = currentHost();
    host->callStaticVoid(methodName);
}

// JniHost looks the method up by this exact string, so a changed spelling would end in a logged
// warning, not a build error.
void InterfaceJNI::IntertialCall() {
    call("IntertialCall");
}
void InterfaceJNI::BannerShow_Header() {
    call("BannerShow_Header");
}
void InterfaceJNI::BannerHide() {
    call("BannerHide");
}
void InterfaceJNI::RateGame() {
    call("RateGame");
}
void InterfaceJNI::MoreGame() {
    call("MoreGame");
}
void InterfaceJNI::TextToSpeech() {
    call("TextToSpeech");
}
void InterfaceJNI::IntertialCall_Video() {
    call("IntertialCall_Video");
}
void InterfaceJNI::BannerShow_Footer() {
    call("BannerShow_Footer");
}
void InterfaceJNI::TakeCamera() {
    call("TakeCamera");
}
void InterfaceJNI::deleteiumage() {
    call("deleteiumage");
}
void InterfaceJNI::PostOnFaceBook() {
    call("PostOnFaceBook");
}
void InterfaceJNI::PostOnTwitter() {
    call("PostOnTwitter");
}
void InterfaceJNI::PostOnEmail() {
    call("PostOnEmail");
}
void InterfaceJNI::Share() {
    call("Share");
}
void InterfaceJNI::Saveimage() {
    call("ImageAddInJava");
}

}  // namespace cradle
