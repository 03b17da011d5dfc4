#include "shell/kivo.hpp"

namespace carpool {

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
void Kivo::StartGame(bool) {}
void Kivo::EndGame(bool, float, bool, bool) {}
void Kivo::ReloadScene(int) {}
void Kivo::LoadScene(int) {}
void Kivo::PlayHaptic(HapticTypes) {}
int Kivo::GetLevel() {
    return 0;
}
void Kivo::Save() {}

}  // namespace carpool
