// The game's only channel to the host activity: advertising, rating and the page of
// other games. Each operation records a `host` trace event, then calls the host method
// of the same name (Saveimage calls "ImageAddInJava"). Main thread only.
#pragma once

#include <memory>

#include "shell/host/host_activity.hpp"

namespace cradle {

class InterfaceJNI {
  public:
    static void IntertialCall();
    static void BannerShow_Header();
    static void BannerHide();
    static void RateGame();
    static void MoreGame();
    static void TextToSpeech();
    static void IntertialCall_Video();
    static void BannerShow_Footer();
    static void TakeCamera();
    static void deleteiumage();
    static void PostOnFaceBook();
    static void PostOnTwitter();
    static void PostOnEmail();
    static void Share();
    static void Saveimage();

    // Installs the host the operations call; null restores a fresh desktop host.
    static void setHost(std::shared_ptr<HostActivity> host);
    // The current host: a DesktopHost until setHost installs another one.
    static HostActivity& host();

  private:
    static void call(const char* methodName);
};

}  // namespace cradle
