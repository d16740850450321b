// Touch and key input, delivered to listeners bound to an owner node.
//
// A listener hears events only while its owner is part of the running scene and the
// listener is enabled; events that arrive while it is disabled are dropped, not queued.
// Listeners hear events front to back: the one whose owner is drawn last hears first.
// Touch locations are window points with the origin at the bottom left.
//
// Listeners are held by their owners (a screen field) and by the dispatcher; the
// dispatcher forgets a listener whose owner is gone.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace cradle {

class Node;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 location;          // window points, origin bottom-left
    Vec2 previousLocation;  // where the previous event of this touch was
    Vec2 startLocation;     // where this touch went down
};

// Hears all touches at once: each handler receives the set of touches of one event.
class TouchListener {
public:
    using Handler = std::function<void(const std::vector<Touch>&)>;
    static Ref<TouchListener> create();

    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;

    // Switches the listener on or off; records a `touch` trace event.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

protected:
    TouchListener() = default;

private:
    bool enabled_ = true;
};

class KeyListener {
public:
    static Ref<KeyListener> create();
    // Called once per key press with the platform's key code (the back key is 6).
    std::function<void(int keyCode)> onKeyReleased;

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

protected:
    KeyListener() = default;

private:
    bool enabled_ = true;
};

constexpr int kBackKeyCode = 6;

class EventDispatcher {
public:
    void addTouchListener(const Ref<TouchListener>& listener, const Ref<Node>& owner);
    void addKeyListener(const Ref<KeyListener>& listener, const Ref<Node>& owner);
    void removeTouchListener(const Ref<TouchListener>& listener);
    void removeKeyListener(const Ref<KeyListener>& listener);
    void removeAll();

    // Delivers one touch event to the listeners of the running scene `root`.
    // `shouldStop` is asked between listeners (a handler that switched scenes ends the
    // delivery of this event).
    void dispatchTouch(TouchPhase phase, int id, Vec2 location, const Node* root,
                       const std::function<bool()>& shouldStop);
    void dispatchKey(int keyCode, const Node* root, const std::function<bool()>& shouldStop);

private:
    template <class L>
    struct Entry {
        Ref<L> listener;
        WeakRef<Node> owner;
    };
    template <class L>
    std::vector<Entry<L>> listenersFrontToBack(std::vector<Entry<L>>& entries, const Node* root);

    std::vector<Entry<TouchListener>> touchListeners_;
    std::vector<Entry<KeyListener>> keyListeners_;
    struct TouchRecord {
        int id;
        Vec2 start;
        Vec2 previous;
    };
    std::vector<TouchRecord> activeTouches_;
};

}  // namespace cradle
