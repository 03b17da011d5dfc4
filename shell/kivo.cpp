#include "shell/kivo.hpp"

namespace carpool {

Initialize* Kivo::Init = nullptr;
std::shared_ptr<const SettingsData> Kivo::Settings;
std::optional<::carpool::SaveData> Kivo::SaveData;
std::shared_ptr<const ::carpool::TextSettingsData> Kivo::TextSettingsData;
Kivo* Kivo::instance = nullptr;
platform::Event<> Kivo::onStart;
platform::Event<bool> Kivo::onEnd;

namespace {
bool _isGame = false;
}

bool Kivo::IsGame() {
    return _isGame;
}
void Kivo::SetIsGame(bool value) {
    _isGame = value;
}
platform::RoutineId Kivo::TimerRoutine::runOn(platform::Component& runner) const {
    auto then = action;
    return runner.startRoutine(time, [then] {
        if (then) then();
    });
}
void Kivo::StartGame(bool) {}
void Kivo::EndGame(bool, float, bool, bool) {}
void Kivo::ReloadScene(int) {}
void Kivo::LoadScene(int) {}
Kivo::TimerRoutine Kivo::Timer(float time, std::function<void()> action) {
    return {time, std::move(action)};
}
void Kivo::PlayHaptic(HapticTypes) {}
int Kivo::GetLevel() {
    return SaveData ? SaveData->level : 0;
}
glm::vec4 Kivo::HSVToRGB(float, float, float, float alpha) {
    return {0, 0, 0, alpha};
}
glm::vec4 Kivo::HSVToRGB360(float, float, float, float alpha) {
    return {0, 0, 0, alpha / 100.0f};
}
std::string Kivo::GetHierachyPath(const platform::GameObject& current) {
    return current.path();
}
void Kivo::Save() {}
void Kivo::onCreate() {
    registerSingleton(instance);
}

void resetShellState() {}

}  // namespace carpool
