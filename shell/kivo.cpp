#include "shell/kivo.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/image/hsv.hpp"
#include "shell/event_script.hpp"
#include "shell/fade_script.hpp"
#include "shell/panel_manager.hpp"
#include "shell/preferences.hpp"
#include "shell/save_keeper.hpp"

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
// Open SaveTogether scopes, and whether a save was asked for inside them.
int saveTogetherDepth = 0;
bool saveAskedTogether = false;
// The player's record while a level is played aside.
std::optional<SaveData> heldRecord;

// A level played aside keeps only its level counter to itself: what it pays and what the
// player agrees to meanwhile are the player's, in both records.
void carryPlayersFields(const SaveData& from, SaveData& to) {
    to.coins = from.coins;
    to.privacyPolicyAccepted = from.privacyPolicyAccepted;
}

// Copies the player's fields from the record aside into the player's; true when that
// changed it.
bool carryAsideIntoHeldRecord() {
    if (!heldRecord || !Kivo::SaveData) return false;
    const SaveData before = *heldRecord;
    carryPlayersFields(*Kivo::SaveData, *heldRecord);
    return !(*heldRecord == before);
}
}  // namespace

void Kivo::onCreate() {
    registerSingleton(instance);
}

bool Kivo::IsGame() {
    return _isGame;
}

void Kivo::SetIsGame(bool value) {
    _isGame = value;
}

platform::RoutineId Kivo::TimerRoutine::runOn(platform::Component& runner) const {
    // The routine takes its own copy of the action, as the TimerRoutine may be a temporary, which
    // it is in EndGame.
    return runner.startRoutine(time, [then = action] {
        if (then) then();
    });
}

Kivo::TimerRoutine Kivo::Timer(float time, std::function<void()> action) {
    return {time, std::move(action)};
}

void Kivo::StartGame(bool openPanel) {
    // A second call during play is ignored, so onStart is raised once per level.
    if (_isGame) return;
    _isGame = true;
    // Widened before adding one, because a saved level at the int limit would overflow.
    platform::log::info("Kivo: level " + std::to_string(std::int64_t{GetLevel()} + 1) + " started");
    onStart.raise();
    if (openPanel && PanelManager::manager) {
        PanelManager::manager->Activate(PanelType::menu, false);
        PanelManager::manager->Activate(PanelType::game, true);
    }
}

void Kivo::EndGame(bool win, float delay, bool forceEnd, bool openPanel) {
    // With forceEnd a level can end without having started, and each such win advances the counter
    // again.
    if (!_isGame && !forceEnd) return;
    _isGame = false;
    platform::log::info("Kivo: level " + std::to_string(std::int64_t{GetLevel()} + 1) +
                        (win ? " won" : " lost"));
    // Raised before the counter moves, so listeners still read the level that just ended: with 4
    // saved, the log says level 5 and the counter becomes 5 afterwards.
    onEnd.raise(win);
    if (win) {
        if (!SaveData) SaveData.emplace();
        // A record read from a file may hold any value; stop at the limit, never wrap.
        if (SaveData->level < std::numeric_limits<int32_t>::max()) SaveData->level += 1;
        Save();
    }
    if (!openPanel) return;
    PanelManager* panels = PanelManager::manager;
    if (!panels) return;
    auto showPanel = [win, panels] {
        if (win) {
            panels->WinPanel();
        } else {
            panels->LosePanel();
        }
    };
    if (delay == 0.0f) {
        showPanel();
        return;
    }
    // The panel belongs to the level it ends: the wait runs on the scene's panel manager
    // and dies with it when the player reloads before it is due.
    Timer(delay, showPanel).runOn(*panels);
}

void Kivo::ReloadScene(int sceneIndex) {
    // The index is captured by value because the callback usually runs frames later, when the fade
    // ends; without a fade image it runs at once.
    FadeScript::StartFade(true, [sceneIndex] {
        EventScript::NextScene();
        LoadScene(sceneIndex);
    });
}

void Kivo::LoadScene(int sceneIndex) {
    platform::Engine* engine = platform::Engine::current();
    if (!engine) {
        platform::log::error("Kivo: no engine to load scene " + std::to_string(sceneIndex));
        return;
    }
    platform::log::info("Kivo: loading scene " + std::to_string(sceneIndex));
    engine->loadScene(sceneIndex);
}

int Kivo::GetLevel() {
    return SaveData ? SaveData->level : 0;
}

glm::vec4 Kivo::HSVToRGB(float h, float s, float v, float alpha) {
    return glm::vec4(platform::hsvToRgb(h, s, v), alpha);
}

glm::vec4 Kivo::HSVToRGB360(float h, float s, float v, float alpha) {
    // Scales degrees and percentages to the 0 to 1 range: 180, 50, 100, 100 becomes 0.5, 0.5, 1,
    // 1.
    return HSVToRGB(h / 360.0f, s / 100.0f, v / 100.0f, alpha / 100.0f);
}

std::string Kivo::GetHierachyPath(const platform::GameObject& current) {
    std::vector<const platform::GameObject*> chain;
    // Collected from the object up to its root, then joined in reverse, so C under B under A gives
    // "A/B/C".
    for (const platform::GameObject* o = &current; o; o = o->parent()) chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty()) path += "/";
        path += (*it)->name();
    }
    return path;
}

void forgetRecordAside() {
    heldRecord.reset();
}

Kivo::SaveTogether::SaveTogether() {
    ++saveTogetherDepth;
}

Kivo::SaveTogether::~SaveTogether() {
    // Only the outermost scope writes; an inner one leaves the depth above zero and the request
    // standing.
    if (--saveTogetherDepth > 0 || !saveAskedTogether) return;
    saveAskedTogether = false;
    Save();
}

void Kivo::PlayAside(const ::carpool::SaveData& aside) {
    if (!heldRecord) heldRecord = SaveData ? *SaveData : ::carpool::SaveData{};
    SaveData = aside;
}

void Kivo::EndAside() {
    if (!heldRecord) return;
    // Normally the last save aside carried everything already; this covers a record
    // changed aside without a save after it.
    const bool changed = carryAsideIntoHeldRecord();
    SaveData = *heldRecord;
    heldRecord.reset();
    if (changed) Save();
}

bool Kivo::PlayingAside() {
    return heldRecord.has_value();
}

void Kivo::Save() {
    carryAsideIntoHeldRecord();
    if (saveTogetherDepth > 0) {
        saveAskedTogether = true;
        return;
    }
    if (Settings && !Settings->loadSettings.loadSaveData) return;
    const std::filesystem::path& file = Hide::savePath();
    if (file.empty()) {
        platform::log::warning("Kivo: no persistent data folder; progress is not saved");
        return;
    }
    if (!SaveData) SaveData.emplace();
    // The record takes what the file held beyond it: progress never goes back.
    if (heldRecord) {
        const bool saved = SaveKeeper::Save(file, *heldRecord);
        carryPlayersFields(*heldRecord, *SaveData);
        if (!saved) return;
    } else if (!SaveKeeper::Save(file, *SaveData)) {
        return;
    }
    // The save's layout is fixed, so the version that wrote it goes beside it.
    recordSaveVersion();
}

}  // namespace carpool
