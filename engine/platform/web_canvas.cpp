// WebCanvas: a WebGL 1 context on the page's canvas, fitted 9:16 and hi-DPI, refitted on
// resize and rotation. Missing: restoring a lost context. Needs emscripten's HTML5 API.
#include "engine/platform/web_canvas.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace cradle {
namespace {

// The JavaScript bodies below are not C++: the formatter would split their operators.
// clang-format off
EM_JS(double, cradle_js_viewport_width, (), { return window.innerWidth || 1; });
EM_JS(double, cradle_js_viewport_height, (), { return window.innerHeight || 1; });
EM_JS(double, cradle_js_pixel_ratio, (), { return window.devicePixelRatio || 1; });
EM_JS(void, cradle_js_place_canvas, (const char* selector, double left, double top, double width,
                                     double height), {
    const canvas = document.querySelector(UTF8ToString(selector));
          // clang-format on
          if (!canvas) return;
          const style = canvas.style;
          style.position = 'fixed';
          style.left = left + 'px';
          style.top = top + 'px';
          style.width = width + 'px';
          style.height = height + 'px';
      });

}  // namespace

std::unique_ptr<WebCanvas> WebCanvas::create(const std::string& selector, Size window,
                                             std::string* error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_TRUE;
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_LOW_POWER;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(selector.c_str(), &attributes);
    if (context <= 0) {
        *error = "this browser offers no WebGL 1 on " + selector;
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);

    std::unique_ptr<WebCanvas> canvas(new WebCanvas());
    canvas->selector_ = selector;
    canvas->window_ = window;
    canvas->context_ = static_cast<int>(context);
    canvas->refit();
    // Only a flag is set here: the fit itself happens between frames (refitIfNeeded), so a
    // frame is never drawn half at one size and half at another.
    auto markChanged = [](int, const void*, void* self) -> EM_BOOL {
        static_cast<WebCanvas*>(self)->needsFit_ = true;
        return EM_FALSE;
    };
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, canvas.get(), EM_FALSE,
                                   reinterpret_cast<em_ui_callback_func>(+markChanged));
    emscripten_set_orientationchange_callback(
        canvas.get(), EM_FALSE, reinterpret_cast<em_orientationchange_callback_func>(+markChanged));
    return canvas;
}

WebCanvas::~WebCanvas() {
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, nullptr);
    emscripten_set_orientationchange_callback(nullptr, EM_FALSE, nullptr);
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

bool WebCanvas::refitIfNeeded() {
    // The device pixel ratio changes without a resize event when the page moves to
    // another screen; it is cheap to read, so it is checked every time.
    float ratio = static_cast<float>(cradle_js_pixel_ratio());
    PageFit now = fitPage({static_cast<float>(cradle_js_viewport_width()),
                           static_cast<float>(cradle_js_viewport_height())},
                          ratio, window_);
    if (!needsFit_ && now.pixelWidth == fit_.pixelWidth && now.pixelHeight == fit_.pixelHeight)
        return false;
    refit();
    return true;
}

void WebCanvas::refit() {
    needsFit_ = false;
    fit_ = fitPage({static_cast<float>(cradle_js_viewport_width()),
                    static_cast<float>(cradle_js_viewport_height())},
                   static_cast<float>(cradle_js_pixel_ratio()), window_);
    cradle_js_place_canvas(selector_.c_str(), fit_.left, fit_.top, fit_.width, fit_.height);
    emscripten_set_canvas_element_size(selector_.c_str(), fit_.pixelWidth, fit_.pixelHeight);
}

}  // namespace cradle
