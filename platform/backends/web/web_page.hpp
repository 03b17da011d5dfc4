#pragma once
// The browser front end: the game drawn into the page's canvas through a WebGL2 context
// by the GLES 3.0 renderer, one game frame per due animation frame of the browser (no
// busy loop; FrameGate holds the game's frame rate). The canvas's drawing buffer and the
// engine's screen and safe area follow the page's layout and device pixel ratio through
// resizes and turns of the phone, at a pixel ratio that falls while frames come late
// (PixelRatioGovernor). Mouse and touch reach the game through WebPointer.
// While the page is hidden the game is paused: no frame runs, a held press is let go and
// a vibration under way stops; it goes on where it was when the page shows again.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/backends/web/canvas_fit.hpp"
#include "platform/backends/web/frame_gate.hpp"
#include "platform/backends/web/pixel_ratio_governor.hpp"
#include "platform/backends/web/web_pointer.hpp"

namespace platform {

class Engine;
class GlRenderer;

// What the last frames cost, in milliseconds of the page's clock: the game's step (its
// own work) and the drawing (the GL calls, which wait when the GPU falls behind).
struct WebFrameCost {
    static constexpr int kWindow = 120;  // frames the worst and mean cover
    struct Part {
        double lastMs = 0.0;
        double worstMs = 0.0;
        double meanMs = 0.0;
    };
    long long frames = 0;  // game frames run so far
    Part step, draw;
    double intervalMs = 0.0;     // between the starts of the last two game frames
    double firstFrameMs = -1.0;  // when the first frame was drawn, from the navigation
};

class WebPage {
  public:
    struct Opened {
        std::unique_ptr<WebPage> page;
        std::string error;  // why the game cannot be drawn here, when it cannot
    };
    // A WebGL2 context on the canvas that the CSS selector names.
    static Opened open(const std::string& canvasSelector);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Runs the engine from the browser's animation frames, from now on for as long as
    // the page lives; returns at once. `afterFrame` runs after each game frame is drawn.
    void run(Engine& engine, std::function<void()> afterFrame = {});

    const CanvasFit& fit() const { return fit_; }
    // The pixel ratio the canvas was last fitted at: the device's, capped, and lowered
    // while the frames come late.
    float pixelRatio() const { return fittedRatio_; }
    const WebFrameCost& frameCost() const { return cost_; }
    const GlRenderer& renderer() const { return *renderer_; }

  private:
    WebPage() = default;
    void startLoop();
    void frame(double nowSeconds);
    PageLayout readLayout() const;
    void refit();
    void setHidden(bool hidden);
    void noteCost(double stepMs, double drawMs, double startMs);
    void listen();

    struct Callbacks;
    friend struct Callbacks;

    std::string canvas_;
    std::intptr_t context_ = 0;  // the WebGL2 context's handle
    std::unique_ptr<GlRenderer> renderer_;
    Engine* engine_ = nullptr;
    std::unique_ptr<WebPointer> pointer_;
    std::function<void()> afterFrame_;
    FrameGate gate_;
    PixelRatioGovernor pixelRatioGovernor_;
    CanvasFit fit_;
    double pixelRatio_ = 0.0;  // the device's ratio when the canvas was last fitted
    float fittedRatio_ = 1.0f;
    bool refitDue_ = true;
    bool hidden_ = false;
    bool looping_ = false;
    bool contextLost_ = false;
    WebFrameCost cost_;
    std::array<double, WebFrameCost::kWindow> stepCosts_{}, drawCosts_{};
    double lastFrameMs_ = -1.0;
};

}  // namespace platform
