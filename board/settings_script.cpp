/*
 * Holds the storage of the shared statics, registers the component as the scene's instance on
 * creation and then sets the screen factors.
 */
#include "board/settings_script.hpp"

#include "platform/core/engine.hpp"

namespace carpool {

SettingsScript* SettingsScript::instance = nullptr;
float SettingsScript::popupTime = 0.1f;
float SettingsScript::scaleTime = 0.25f;
float SettingsScript::moveSpeed = 11.0f;
float SettingsScript::collectMoveSpeed = 1.1f;
float SettingsScript::collectAnimationWalkSpeed = 1.75f;
float SettingsScript::sens = 0.01f;
float SettingsScript::mulX = 0.0f;
float SettingsScript::mulY = 0.0f;
bool SettingsScript::once = false;

void SettingsScript::onCreate() {
    registerSingleton(instance);
    SetSensivity();
}

void SettingsScript::SetSensivity() {
    // The flag is static, so a component created later in the same run keeps the first factors. A
    // screen 1440 wide gives mulX 0.5.
    if (once) return;
    const platform::Screen& screen = engine().screen();
    // A zero-sized screen (no window yet) would divide by zero; leave the factors at 0.
    if (screen.width > 0) mulX = 720.0f / static_cast<float>(screen.width);
    if (screen.height > 0) mulY = 1280.0f / static_cast<float>(screen.height);
    once = true;
}

}  // namespace carpool
