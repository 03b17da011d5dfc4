/*
 * Passes a component's enabling, delayed calls and routines on to the engine, which keeps the
 * queues and runs the hooks. The engine is reached through the owning object, so a constructor,
 * which runs before attachment, cannot use these calls.
 */
#include "platform/core/component.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace platform {

Transform& Component::transform() const {
    return object_->transform;
}

Engine& Component::engine() const {
    return object_->engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

// A state of 3 (listed and paused) becomes 1 and runs from its present place; 2 becomes 0, so the
// engine must list it again.
void Component::resumeHook(int hook) {
    if (!(hookState_[hook] & kBaseHook)) return;
    hookState_[hook] &= static_cast<std::uint8_t>(~kBaseHook);
    if (created_ && !destroyed_) engine().noteMayRun(*this);
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Set even before creation, so the frame loop's bits match the flag from the start.
    setHookBlock(kDisabled, !enabled);
    if (!created_ || destroyed_) return;
    if (enabled && object_->activeInHierarchy()) {
        engine().noteMayRun(*this);
        engine().enableComponent(*this);
    } else if (!enabled) {
        // Does nothing unless onEnable has run, so a hidden object needs no check.
        engine().disableComponent(*this);
    }
}

void Component::invoke(std::string name, float delay, std::function<void()> action) {
    engine().addDelayedCall(*this, std::move(name), delay, std::move(action));
}

void Component::cancelInvoke(std::string_view name) {
    engine().cancelDelayedCalls(*this, name, false);
}

void Component::cancelInvoke() {
    engine().cancelDelayedCalls(*this, {}, true);
}

bool Component::isInvoking(std::string_view name) const {
    return engine().hasDelayedCall(*this, name);
}

RoutineId Component::startRoutine(float delay, std::function<void()> then) {
    // A disabled component may still start one; only hiding or destruction refuses it.
    if (!object_->activeInHierarchy() || destroyed_) {
        log::warning("routine not started: object " + object_->path() + " is hidden");
        return 0;
    }
    return engine().addRoutine(*this, delay, std::move(then));
}

void Component::stopRoutine(RoutineId id) {
    engine().stopRoutines(*this, id, false);
}

void Component::stopAllRoutines() {
    engine().stopRoutines(*this, 0, true);
}

}  // namespace platform
