// WebInput: touches, mouse, back keys and gesture, page visibility to the game's events.
// Missing: pen pointer events of their own, other keys. Needs emscripten's HTML5 API.
#include "engine/platform/web_input.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>

namespace cradle {
namespace {

WebInput* current = nullptr;

EM_BOOL touchEvent(int type, const EmscriptenTouchEvent* event, void* input) {
    static_cast<WebInput*>(input)->onTouch(type, event);
    // Cancelled, so the browser makes up no mouse events and neither scrolls nor zooms.
    return EM_TRUE;
}

EM_BOOL mouseEvent(int type, const EmscriptenMouseEvent* event, void* input) {
    static_cast<WebInput*>(input)->onMouse(type, event);
    return EM_FALSE;
}

EM_BOOL keyEvent(int, const EmscriptenKeyboardEvent* event, void* input) {
    static_cast<WebInput*>(input)->onKey(event);
    bool back = std::strcmp(event->key, "Escape") == 0 || std::strcmp(event->key, "Backspace") == 0;
    // Backspace would navigate back in some browsers: the game takes it.
    return back ? EM_TRUE : EM_FALSE;
}

EM_BOOL visibilityEvent(int, const EmscriptenVisibilityChangeEvent* event, void* input) {
    static_cast<WebInput*>(input)->onVisibility(event->hidden);
    return EM_FALSE;
}

// The JavaScript bodies below are not C++: the formatter would split their operators.
// clang-format off
EM_JS(int, cradle_js_page_hidden, (), { return document.hidden ? 1 : 0; });
// clang-format on

}  // namespace

// Counts the touches that begin on their way to the game's sink.
class WebInput::CountingSink : public PlatformEventSink {
public:
    explicit CountingSink(WebInput& input) : input_(input) {}
    void touch(TouchPhase phase, int id, Vec2 windowPoint) override {
        if (phase == TouchPhase::Began) ++input_.touchesStarted_;
        input_.sink_.touch(phase, id, windowPoint);
    }
    void backKey() override { input_.sink_.backKey(); }
    void enterBackground() override { input_.sink_.enterBackground(); }
    void enterForeground() override { input_.sink_.enterForeground(); }
    void closeRequested() override { input_.sink_.closeRequested(); }

private:
    WebInput& input_;
};

WebInput* currentWebInput() {
    return current;
}

// Registers every callback (`on`) or takes them all away again.
void WebInput::listen(bool on) {
    void* self = on ? this : nullptr;
    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, self, EM_FALSE, on ? touchEvent : nullptr);
    emscripten_set_touchmove_callback(target, self, EM_FALSE, on ? touchEvent : nullptr);
    emscripten_set_touchend_callback(target, self, EM_FALSE, on ? touchEvent : nullptr);
    emscripten_set_touchcancel_callback(target, self, EM_FALSE, on ? touchEvent : nullptr);
    emscripten_set_mousedown_callback(target, self, EM_FALSE, on ? mouseEvent : nullptr);
    // Moves and the release on the whole page: a drag that leaves the canvas still ends.
    const char* page = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
    emscripten_set_mousemove_callback(page, self, EM_FALSE, on ? mouseEvent : nullptr);
    emscripten_set_mouseup_callback(page, self, EM_FALSE, on ? mouseEvent : nullptr);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE,
                                  on ? keyEvent : nullptr);
    emscripten_set_visibilitychange_callback(self, EM_FALSE, on ? visibilityEvent : nullptr);
}

WebInput::WebInput(const std::string& canvasSelector, const WebCanvas& canvas,
                   PlatformEventSink& sink)
    : selector_(canvasSelector), canvas_(canvas), sink_(sink) {
    listen(true);
    current = this;
    // A page opened in a background tab starts in the background.
    if (cradle_js_page_hidden()) onVisibility(true);
}

WebInput::~WebInput() {
    listen(false);
    if (current == this) current = nullptr;
}

Vec2 WebInput::toWindow(double clientX, double clientY) const {
    const PageFit& fit = canvas_.fit();
    return canvasToWindow(
        {static_cast<float>(clientX - fit.left), static_cast<float>(clientY - fit.top)}, fit,
        canvas_.window());
}

void WebInput::onTouch(int eventType, const void* data) {
    const auto* event = static_cast<const EmscriptenTouchEvent*>(data);
    TouchPhase phase = TouchPhase::Moved;
    switch (eventType) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            phase = TouchPhase::Began;
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            phase = TouchPhase::Moved;
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            phase = TouchPhase::Ended;
            break;
        default:
            phase = TouchPhase::Cancelled;
            break;
    }
    CountingSink sink(*this);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        tracker_.touch(phase, point.identifier, toWindow(point.clientX, point.clientY),
                       emscripten_get_now(), sink);
    }
}

void WebInput::onMouse(int eventType, const void* data) {
    const auto* event = static_cast<const EmscriptenMouseEvent*>(data);
    if (eventType != EMSCRIPTEN_EVENT_MOUSEMOVE && event->button != 0) return;
    PointerTracker::MousePhase phase =
        eventType == EMSCRIPTEN_EVENT_MOUSEDOWN ? PointerTracker::MousePhase::Down
        : eventType == EMSCRIPTEN_EVENT_MOUSEUP ? PointerTracker::MousePhase::Up
                                                : PointerTracker::MousePhase::Move;
    CountingSink sink(*this);
    tracker_.mouse(phase, toWindow(event->clientX, event->clientY), emscripten_get_now(), sink);
}

void WebInput::onKey(const void* data) {
    const auto* event = static_cast<const EmscriptenKeyboardEvent*>(data);
    if (std::strcmp(event->key, "Escape") == 0 || std::strcmp(event->key, "Backspace") == 0)
        sink_.backKey();
}

void WebInput::backNavigation() {
    sink_.backKey();
}

void WebInput::onVisibility(bool hidden) {
    if (hidden == inBackground_) return;
    inBackground_ = hidden;
    if (hidden) {
        // Fingers lifted while the page is away are never reported to it.
        CountingSink sink(*this);
        tracker_.cancelAll(sink);
        sink_.enterBackground();
    } else {
        sink_.enterForeground();
    }
}

}  // namespace cradle
