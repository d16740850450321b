// The fifteen bridge operations with the host method each one calls, for table tests.
#pragma once

#include "shell/host/interface_jni.hpp"

namespace cradle::host_test {

// A plain function pointer is enough because the operations are static, take no arguments and
// return nothing.
struct Operation {
    void (*call)();
    const char* hostMethod;
};

// Tests match row i with the i-th call and event, so rows must stay in the order they are run. A
// new operation needs its own row to be covered. The last row's host name differs from its
// function's.
inline const Operation kOperations[] = {
    {&InterfaceJNI::IntertialCall, "IntertialCall"},
    {&InterfaceJNI::BannerShow_Header, "BannerShow_Header"},
    {&InterfaceJNI::BannerHide, "BannerHide"},
    {&InterfaceJNI::RateGame, "RateGame"},
    {&InterfaceJNI::MoreGame, "MoreGame"},
    {&InterfaceJNI::TextToSpeech, "TextToSpeech"},
    {&InterfaceJNI::IntertialCall_Video, "IntertialCall_Video"},
    {&InterfaceJNI::BannerShow_Footer, "BannerShow_Footer"},
    {&InterfaceJNI::TakeCamera, "TakeCamera"},
    {&InterfaceJNI::deleteiumage, "deleteiumage"},
    {&InterfaceJNI::PostOnFaceBook, "PostOnFaceBook"},
    {&InterfaceJNI::PostOnTwitter, "PostOnTwitter"},
    {&InterfaceJNI::PostOnEmail, "PostOnEmail"},
    {&InterfaceJNI::Share, "Share"},
    {&InterfaceJNI::Saveimage, "ImageAddInJava"},
};

}  // namespace cradle::host_test
