/*
 * Runs the game in a browser page: it opens a WebGL2 context on a canvas, turns the browser's
 * events into pointer input and steps and draws the engine from the animation callback. open()
 * makes the context and the renderer, then run() attaches the handlers, fits the canvas and starts
 * the loop. Handlers for resizing, turning and context loss mostly set flags, which frame() reads
 * before it refits or draws. A frame first passes the gate, then refits if due, steps, draws and
 * hands its cost to the pixel ratio governor, whose change of ratio asks for another refit. Hiding
 * the page ends the loop and showing it starts it again.
 */
#include "platform/backends/web/web_page.hpp"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <array>

#include "platform/audio/audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/gl/gl_renderer.hpp"

// JavaScript bodies, kept out of the C++ formatter, which would split operators such as
// === and break them.
// clang-format off

// The page's layout in CSS pixels: the canvas's box, the viewport, the device pixel ratio
// and the safe-area insets, which only CSS can tell (read off a hidden probe element).
EM_JS(void, carpool_read_layout, (const char* canvas, float* out), {
    var element = document.querySelector(UTF8ToString(canvas));
    var box = element ? element.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    var probe = document.getElementById("carpool-safe-area");
    if (!probe) {
        // Made on the first call and found by its id afterwards, so repeated reads add no more
        // elements to the page.
        probe = document.createElement("div");
        probe.id = "carpool-safe-area";
        // The browser resolves each inset into a padding length, so "47px" is read back by
        // parseFloat as 47, and a value that does not parse becomes 0.
        probe.style.cssText = "position:fixed;left:0;top:0;visibility:hidden;pointer-events:none;" +
            "padding:env(safe-area-inset-top) env(safe-area-inset-right) " +
            "env(safe-area-inset-bottom) env(safe-area-inset-left)";
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var values = [box.left, box.top, box.width, box.height, window.innerWidth, window.innerHeight,
                  window.devicePixelRatio || 1, parseFloat(style.paddingTop) || 0,
                  parseFloat(style.paddingRight) || 0, parseFloat(style.paddingBottom) || 0,
                  parseFloat(style.paddingLeft) || 0];
    HEAPF32.set(values, out >> 2);
});

// The page's own script shows the game once it has drawn (see web/index.html).
EM_JS(void, carpool_page_drawn, (), {
    if (Module["onGameDrawn"]) Module["onGameDrawn"]();
});

// Does nothing when the page's script has set no such hook, so open() also returns the same text
// to its caller.
EM_JS(void, carpool_page_problem, (const char* text), {
    if (Module["onGameProblem"]) Module["onGameProblem"](UTF8ToString(text));
});

// Touch on the canvas is the game's: no scrolling, zooming or mouse copies of taps.
EM_JS(void, carpool_claim_touch, (const char* canvas), {
    var element = document.querySelector(UTF8ToString(canvas));
    if (element) element.style.touchAction = "none";
});
// clang-format on

namespace platform {

// The handlers given to the browser's C callbacks. Each gets the page back from the bare pointer
// it was registered with, so the page must stay alive at the same address while they can be
// called. Being nested in WebPage, they reach its private members.
struct WebPage::Callbacks {
    static WebPage& page(void* self) { return *static_cast<WebPage*>(self); }

    static EM_BOOL animationFrame(double timeMs, void* self) {
        WebPage& p = page(self);
        if (p.hidden_) {
            // Returning false ends the browser's loop, so the flag is cleared with it; otherwise
            // startLoop() would take the loop for a running one and never ask for another.
            p.looping_ = false;
            return EM_FALSE;
        }
        // The browser counts in milliseconds, the frame gate in seconds.
        p.frame(timeMs / 1000.0);
        return EM_TRUE;
    }

    // A refit waits for the next frame, which plays the touches on the refitted buffer:
    // while one is due, a touch is placed by the fit that frame will have.
    static glm::vec2 client(const WebPage& p, long x, long y) {
        const glm::vec2 at(static_cast<float>(x), static_cast<float>(y));
        // With the canvas 10 CSS pixels from the left and 2 buffer pixels to each, a touch at x =
        // 110 lands at (110 - 10) * 2 = 200.
        return p.refitDue_ ? fitCanvas(p.readLayout()).toBuffer(at) : p.fit_.toBuffer(at);
    }

    static EM_BOOL mouse(int type, const EmscriptenMouseEvent* event, void* self) {
        WebPage& p = page(self);
        // clientX and clientY count from the viewport, not from the element, so the same
        // conversion serves presses heard on the canvas and moves heard on the window.
        const glm::vec2 at = client(p, event->clientX, event->clientY);
        switch (type) {
            case EMSCRIPTEN_EVENT_MOUSEDOWN:
                p.pointer_->mouseDown(at, event->button);
                break;
            case EMSCRIPTEN_EVENT_MOUSEUP:
                p.pointer_->mouseUp(at, event->button);
                break;
            default:
                p.pointer_->mouseMove(at);
                break;
        }
        return EM_FALSE;
    }

    static EM_BOOL touch(int type, const EmscriptenTouchEvent* event, void* self) {
        WebPage& p = page(self);
        // The event holds its touches in a fixed array of 32, which the index must not leave.
        const int count = std::clamp(event->numTouches, 0, 32);
        for (int i = 0; i < count; ++i) {
            const EmscriptenTouchPoint& t = event->touches[i];
            // The list also holds fingers that are merely still down; without this check a second
            // finger's start would be played again for the first.
            if (!t.isChanged) continue;
            const glm::vec2 at = client(p, t.clientX, t.clientY);
            switch (type) {
                case EMSCRIPTEN_EVENT_TOUCHSTART:
                    p.pointer_->touchStart(t.identifier, at);
                    break;
                case EMSCRIPTEN_EVENT_TOUCHMOVE:
                    p.pointer_->touchMove(t.identifier, at);
                    break;
                case EMSCRIPTEN_EVENT_TOUCHEND:
                    p.pointer_->touchEnd(t.identifier, at);
                    break;
                default:
                    p.pointer_->touchCancel(t.identifier);
                    break;
            }
        }
        // Handled: the browser makes no mouse events of the touch.
        return EM_TRUE;
    }

    static EM_BOOL resized(int, const EmscriptenUiEvent*, void* self) {
        // Setting a canvas's size clears its picture, so the work is left to frame(), which can
        // draw right after it. Several resizes between two frames then cost one refit.
        page(self).refitDue_ = true;
        return EM_FALSE;
    }

    static EM_BOOL turned(int, const EmscriptenOrientationChangeEvent*, void* self) {
        page(self).refitDue_ = true;
        return EM_FALSE;
    }

    static EM_BOOL blurred(int, const EmscriptenFocusEvent*, void* self) {
        // Once the window has lost the focus, the release of a held press may never be reported
        // here.
        page(self).pointer_->letGo();
        return EM_FALSE;
    }

    static EM_BOOL visibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
        page(self).setHidden(event->hidden != 0);
        return EM_FALSE;
    }

    static EM_BOOL contextLost(int, const void*, void* self) {
        // Only the drawing stops: frame() goes on stepping the engine while this is set.
        page(self).contextLost_ = true;
        log::warning("the WebGL context was lost; drawing stops until the browser restores it");
        // Handled: the browser may restore the context.
        return EM_TRUE;
    }

    static EM_BOOL contextRestored(int, const void*, void* self) {
        WebPage& p = page(self);
        // Everything on the GPU went with the old context: a new renderer uploads it again.
        emscripten_webgl_make_context_current(p.context_);
        p.renderer_ = std::make_unique<GlRenderer>();
        // If the new renderer fails to build, the context still counts as lost and frame() keeps
        // from drawing.
        p.contextLost_ = !p.renderer_->ok();
        if (!p.contextLost_) log::info("the WebGL context is back");
        return EM_FALSE;
    }
};

WebPage::Opened WebPage::open(const std::string& canvasSelector) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas: what blending leaves in the alpha channel must not show the page.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    // The renderer marks the outlined meshes' pixels in the stencil, so their outlines
    // skip them (it draws the same picture without one, at more cost).
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    // Failures come back as zero or a negative number.
    if (context <= 0) {
        const std::string why = "this browser gives no WebGL2 context";
        carpool_page_problem(why.c_str());
        return {nullptr, why};
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebPage> self(new WebPage());
    self->canvas_ = canvasSelector;
    // From here on, an early return also destroys the context, through the destructor.
    self->context_ = context;
    self->renderer_ = std::make_unique<GlRenderer>();
    if (!self->renderer_->ok()) {
        const std::string why = "the game's shaders do not build on this browser's WebGL2";
        carpool_page_problem(why.c_str());
        return {nullptr, why};
    }
    return {std::move(self), {}};
}

WebPage::~WebPage() {
    // The renderer goes first, while the context its GL objects belong to still exists.
    renderer_.reset();
    if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

// Returns once the loop is requested; the frames come later from the browser. The engine, and
// whatever afterFrame refers to, must therefore outlive this call.
void WebPage::run(Engine& engine, std::function<void()> afterFrame) {
    engine_ = &engine;
    afterFrame_ = std::move(afterFrame);
    // Needed before listen(), as the handlers use the pointer unchecked. Likewise refit() needs
    // engine_ set, because it writes to the engine's screen.
    pointer_ = std::make_unique<WebPointer>(engine.input());
    listen();
    refit();
    startLoop();
}

void WebPage::listen() {
    const char* canvas = canvas_.c_str();
    carpool_claim_touch(canvas);
    emscripten_set_mousedown_callback(canvas, this, EM_FALSE, &Callbacks::mouse);
    // Moves and releases are heard off the canvas too, so a press dragged out ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                      &Callbacks::mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                    &Callbacks::mouse);
    // A touch keeps reporting to the element it began on, so the canvas hears its moves and its
    // end even when the finger slides off.
    emscripten_set_touchstart_callback(canvas, this, EM_FALSE, &Callbacks::touch);
    emscripten_set_touchmove_callback(canvas, this, EM_FALSE, &Callbacks::touch);
    emscripten_set_touchend_callback(canvas, this, EM_FALSE, &Callbacks::touch);
    emscripten_set_touchcancel_callback(canvas, this, EM_FALSE, &Callbacks::touch);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                   &Callbacks::resized);
    emscripten_set_orientationchange_callback(this, EM_FALSE, &Callbacks::turned);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                 &Callbacks::blurred);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &Callbacks::visibility);
    emscripten_set_webglcontextlost_callback(canvas, this, EM_FALSE, &Callbacks::contextLost);
    emscripten_set_webglcontextrestored_callback(canvas, this, EM_FALSE,
                                                 &Callbacks::contextRestored);
    // The event above tells only of changes. A page opened in a background tab has to be asked,
    // and its loop then waits until setHidden(false).
    EmscriptenVisibilityChangeEvent state{};
    if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS)
        hidden_ = state.hidden != 0;
}

void WebPage::startLoop() {
    // A page hidden and shown again before its next callback still has its old loop; a second one
    // would run frame() twice per refresh.
    if (looping_ || hidden_) return;
    looping_ = true;
    emscripten_request_animation_frame_loop(&Callbacks::animationFrame, this);
}

void WebPage::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        pointer_->letGo();
        // A length of zero stops a vibration still running.
        emscripten_vibrate(0);
        audio().setSuspended(true);
        log::info("page hidden: the game is paused");
        return;
    }
    // The time away is no game time: the next frame covers one period.
    gate_.restart();
    // The next interval would include the time away and says nothing of how well the device keeps
    // up.
    pixelRatioGovernor_.restart();
    // The page may have been resized or turned while it was hidden.
    refitDue_ = true;
    audio().setSuspended(false);
    log::info("page shown: the game goes on");
    startLoop();
}

PageLayout WebPage::readLayout() const {
    // The order and number of these values must match what carpool_read_layout writes.
    std::array<float, 11> values{};
    carpool_read_layout(canvas_.c_str(), values.data());
    PageLayout layout;
    layout.canvasOffset = {values[0], values[1]};
    layout.canvasSize = {values[2], values[3]};
    layout.viewport = {values[4], values[5]};
    // Not the device's own ratio but the one the governor allows: a 3x phone gets 2 at first, and
    // 1.5 after one fall.
    layout.devicePixelRatio = pixelRatioGovernor_.ratio(values[6]);
    layout.insetTop = values[7];
    layout.insetRight = values[8];
    layout.insetBottom = values[9];
    layout.insetLeft = values[10];
    return layout;
}

void WebPage::refit() {
    refitDue_ = false;
    const PageLayout layout = readLayout();
    // The ratio before fitCanvas() lowers it for a canvas over the side limit.
    fittedRatio_ = std::clamp(layout.devicePixelRatio, kMinPixelRatio, kMaxPixelRatio);
    // The device's ratio as reported, so that frame()'s comparison notices another screen and not
    // a step of the governor.
    pixelRatio_ = emscripten_get_device_pixel_ratio();
    fit_ = fitCanvas(layout);
    // A canvas of 400 x 800 CSS pixels on a 3x phone gets a buffer of at most 800 x 1600.
    emscripten_set_canvas_element_size(canvas_.c_str(), fit_.pixels.x, fit_.pixels.y);
    applyCanvasFit(fit_, engine_->screen());
}

void WebPage::frame(double nowSeconds) {
    // Dragged to a screen of another density, the page need not be resized.
    if (emscripten_get_device_pixel_ratio() != pixelRatio_) refitDue_ = true;
    const Time& time = engine_->time();
    const std::optional<float> step =
        gate_.frameAt(nowSeconds, time.targetFrameRate, time.vSyncCount);
    // A refresh without a game frame leaves refitDue_ set for the next one that runs.
    if (!step) return;
    const double start = emscripten_get_now();
    // Before the step, so that the game's step and the drawing see the same screen size.
    if (refitDue_) refit();
    engine_->step(*step);
    const double stepped = emscripten_get_now();
    if (!contextLost_) renderer_->draw(*engine_, fit_.pixels.x, fit_.pixels.y);
    const double end = emscripten_get_now();
    // Must come before the governor and the first-frame check below, which read the interval and
    // the frame count it updates. The first frame's interval is 0, which the governor does not
    // judge.
    noteCost(stepped - start, end - stepped, start);
    // With no rate asked for, 60 gives 16.7 ms, and the governor calls a frame late beyond 1.5
    // times that, 25 ms.
    const double periodMs = 1000.0 / (time.targetFrameRate > 0 ? time.targetFrameRate : 60);
    if (pixelRatioGovernor_.noteFrame(cost_.intervalMs, periodMs, static_cast<float>(pixelRatio_)))
        refitDue_ = true;
    if (cost_.frames == 1) {
        // A moment on the clock of emscripten_get_now(), not the time the frame took.
        cost_.firstFrameMs = end;
        carpool_page_drawn();
    }
    if (afterFrame_) afterFrame_();
}

void WebPage::noteCost(double stepMs, double drawMs, double startMs) {
    // The cost arrays are rings: once the window is full, each new frame overwrites the oldest.
    const std::size_t slot = static_cast<std::size_t>(cost_.frames % WebFrameCost::kWindow);
    stepCosts_[slot] = stepMs;
    drawCosts_[slot] = drawMs;
    ++cost_.frames;
    // Measured from start to start, so it includes the wait between frames; it has to be read
    // before lastFrameMs_ moves on.
    cost_.intervalMs = lastFrameMs_ < 0.0 ? 0.0 : startMs - lastFrameMs_;
    lastFrameMs_ = startMs;
    // Until the window has filled, only the slots written so far count, or the empty ones would
    // pull the mean down.
    const std::size_t counted =
        static_cast<std::size_t>(std::min<long long>(cost_.frames, WebFrameCost::kWindow));
    auto summary = [counted](const std::array<double, WebFrameCost::kWindow>& costs, double last) {
        WebFrameCost::Part part;
        part.lastMs = last;
        for (std::size_t i = 0; i < counted; ++i) {
            part.worstMs = std::max(part.worstMs, costs[i]);
            // Each cost adds its share of the mean: 4 ms and 8 ms over two frames add 2 and 4,
            // which makes 6.
            part.meanMs += costs[i] / static_cast<double>(counted);
        }
        return part;
    };
    cost_.step = summary(stepCosts_, stepMs);
    cost_.draw = summary(drawCosts_, drawMs);
}

}  // namespace platform
