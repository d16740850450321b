// The Java host activity as the game sees it: a class of static, argument-less "()V"
// methods, called by name, fire and forget. The game expects no result and no error.
#pragma once

namespace cradle {

// Slash-separated path of the host activity class, as JNI's FindClass wants it.
inline constexpr char kHostActivityClassPath[] = "org/cradle/game/CradleActivity";

class HostActivity {
  public:
    virtual ~HostActivity() = default;
    virtual void callStaticVoid(const char* methodName) = 0;
};

}  // namespace cradle
