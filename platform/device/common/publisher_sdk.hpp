#pragma once
// The publisher SDK as the game uses it: initialisation, one readiness callback, and the
// level started, completed and failed notifications. `LocalPublisherSdk` is ours: it
// reports ready on the frame after initialisation and writes each notification to the
// log; a real SDK plugs in behind the same interface.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The SDK's kind of level; the game reports every level as regular.
enum class SdkLevelType : int { Regular = 0 };

class PublisherSdk {
  public:
    using Callback = std::function<void()>;
    virtual ~PublisherSdk() = default;

    // The readiness callback runs once, on the game thread, after initialize().
    virtual void addReadyListener(Callback onReady) = 0;
    virtual void initialize() = 0;
    virtual void levelStarted(SdkLevelType type, std::int64_t level, Callback onDone,
                              std::string_view custom) = 0;
    virtual void levelCompleted(SdkLevelType type, std::int64_t level, Callback onDone,
                                std::string_view custom) = 0;
    virtual void levelFailed(SdkLevelType type, std::int64_t level, Callback onDone,
                             std::string_view custom) = 0;

    // Called once per frame by the device frame service.
    virtual void onFrame() {}
    // True while a readiness report is still to come.
    virtual bool hasPendingWork() const { return false; }
};

class LocalPublisherSdk : public PublisherSdk {
  public:
    struct Notification {
        std::string kind;  // "LevelStarted", "LevelCompleted", "LevelFailed"
        SdkLevelType type;
        std::int64_t level;
        bool hasCallback;
        std::string custom;
    };

    void addReadyListener(Callback onReady) override;
    void initialize() override;
    void levelStarted(SdkLevelType type, std::int64_t level, Callback onDone,
                      std::string_view custom) override;
    void levelCompleted(SdkLevelType type, std::int64_t level, Callback onDone,
                        std::string_view custom) override;
    void levelFailed(SdkLevelType type, std::int64_t level, Callback onDone,
                     std::string_view custom) override;
    void onFrame() override;
    bool hasPendingWork() const override;

    bool initialized() const { return initialized_; }
    bool ready() const { return ready_; }
    // Every notification so far, oldest first.
    const std::vector<Notification>& notifications() const { return notifications_; }
    // Forgets them (a long headless run keeps its memory flat).
    void clearNotifications() { notifications_.clear(); }

  private:
    void notify(std::string kind, SdkLevelType type, std::int64_t level, Callback onDone,
                std::string_view custom);

    std::vector<Callback> listeners_;
    bool initialized_ = false;
    bool ready_ = false;
    std::vector<Notification> notifications_;
    std::vector<Callback> doneCallbacks_;  // completion callbacks run on the next frame
};

}  // namespace platform
