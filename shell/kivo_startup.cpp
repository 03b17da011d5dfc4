// Kivo::Hide: the start-up sequence, settings, the save record and the consent dialog.

#include <optional>
#include <utility>

#include "board/game_manager.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/device/common/device.hpp"
#include "shell/ad_script.hpp"
#include "shell/animation_popup_list.hpp"
#include "shell/connection_checker.hpp"
#include "shell/developer_build.hpp"
#include "shell/event_script.hpp"
#include "shell/fade_script.hpp"
#include "shell/game_sounds.hpp"
#include "shell/init_bx.hpp"
#include "shell/initialize.hpp"
#include "shell/kivo.hpp"
#include "shell/load_script.hpp"
#include "shell/loading_screen.hpp"
#include "shell/panel_manager.hpp"
#include "shell/preferences.hpp"
#include "shell/save_keeper.hpp"

namespace carpool {

namespace {
// Kept behind a function so that savePath can fill it and resetShellState can empty it.
std::optional<std::filesystem::path>& savePathCache() {
    static std::optional<std::filesystem::path> cache;
    return cache;
}
}  // namespace

const std::filesystem::path& Kivo::Hide::savePath() {
    auto& cache = savePathCache();
    // An empty path is cached too: once the device has reported no data folder, it is not asked
    // again until the cache is reset.
    if (!cache) {
        std::filesystem::path folder = platform::device().dataFolder().path();
        cache = folder.empty() ? std::filesystem::path() : folder / "save.data";
    }
    return *cache;
}

// Does nothing until Kivo::Init is set, since the object of that behaviour receives all the
// components and runs the timers.
void Kivo::Hide::Initialize() {
    if (!Kivo::Init) return;
    platform::GameObject& keeper = Kivo::Init->gameObject();
    platform::Engine& engine = keeper.engine();
    platform::log::info("Kivo: start-up");
    // The device has to be attached before Load, which asks it for the data folder through
    // savePath.
    platform::attachDevice(engine);
    platform::attachAudio(engine);

    Load();
    SetFrameRate();

    // The components are added after Load, so whatever they read of the settings or the player
    // record is already in place.
    keeper.addComponent<LoadScript>();
    keeper.addComponent<EventScript>();
    keeper.addComponent<AdScript>();
    keeper.addComponent<Development>();
    keeper.addComponent<carpool::OtherSettings>();
    keeper.addComponent<SDKScript>();
    keeper.addComponent<Kivo>();
    keeper.addComponent<InitBX>();

    // Both timers run on the start behaviour and stop with its object. The sounds come first, at
    // 0.05 s, and the "Init" load operation is reported at 0.25 s.
    Timer(0.25f, [] { LoadScript::AddLoadOperation(false, "Init"); }).runOn(*Kivo::Init);
    // Decoded once the loading screen is up (a few frames in, not before its first
    // picture); the music plays from then on.
    Timer(0.05f, [] {
        GameSounds::Preload();
        GameSounds::StartMusic();
    }).runOn(*Kivo::Init);
}

// The settings come first because LoadSaveData reads loadSaveData from them to decide whether the
// file is used.
void Kivo::Hide::Load() {
    LoadSettings();
    LoadSaveData();
}

// The text styles are taken out of the settings object, so that object must be replaced before
// they are fetched.
void Kivo::Hide::LoadSettings() {
    LoadSettingsData();
    LoadTextSettings();
}

void Kivo::Hide::LoadSettingsData() {
    SettingsData settings = loadSettingsResource();
    // The override has to happen on the local copy, because the shared settings are const once
    // published.
    if (developerBuild())
        settings.releaseSettings.buildType = SettingsData::ReleaseSettings::BuildType::development;
    Kivo::Settings = std::make_shared<const SettingsData>(std::move(settings));
}

void Kivo::Hide::LoadTextSettings() {
    // This shares the settings' own pointer, so it is null when there are no settings or they
    // carry no text styles.
    Kivo::TextSettingsData = Kivo::Settings ? Kivo::Settings->uiSettings.textStyles : nullptr;
}

void Kivo::Hide::LoadSaveData() {
    // With loading switched off, any record in memory is replaced by a fresh one. Kivo::Save
    // checks the same flag, so the file is neither read nor written.
    if (Kivo::Settings && !Kivo::Settings->loadSettings.loadSaveData) {
        Kivo::SaveData = ::carpool::SaveData{};
        return;
    }
    if (!Kivo::SaveData) Kivo::SaveData = ::carpool::SaveData{};
    LoadData();
}

void Kivo::Hide::LoadData() {
    const std::filesystem::path& file = savePath();
    // Kivo::Save makes the same check, so without a folder the game runs on a record that lives
    // only in memory.
    if (file.empty()) {
        platform::log::info("Kivo: no persistent data folder; starting from a fresh record");
        Kivo::SaveData = ::carpool::SaveData{};
        return;
    }
    // A missing file gives a fresh record; a damaged one is moved aside first.
    Kivo::SaveData = SaveKeeper::Load(file);
    platform::log::info("Kivo: save record: level " + std::to_string(Kivo::SaveData->level) +
                        ", coins " + std::to_string(Kivo::SaveData->coins));
}

void Kivo::Hide::SetFrameRate() {
    // Without a current engine the frame settings are left as they are.
    platform::Engine* engine = platform::Engine::current();
    if (!engine) return;
    engine->time().vSyncCount = 0;
    engine->time().targetFrameRate = 60;
}

// Adds the "Privacy Policy" load operation once, before the first dialog. ShowPrivacyPolicy does
// not add it again when it repeats the dialog, so the single removal on acceptance matches it.
void Kivo::Hide::CheckPrivacyPolicy() {
    if (Kivo::SaveData && Kivo::SaveData->privacyPolicyAccepted) return;
    LoadScript::AddLoadOperation(true, "Privacy Policy");
    ShowPrivacyPolicy();
}

void Kivo::Hide::ShowPrivacyPolicy() {
    // A copy, with defaults when no settings are loaded. The callback below keeps its own copy of
    // the URL, so it does not depend on Kivo::Settings when the answer arrives.
    const SettingsData::ReleaseSettings release =
        Kivo::Settings ? Kivo::Settings->releaseSettings : SettingsData::ReleaseSettings{};
    if (platform::Engine* engine = platform::Engine::current()) platform::attachDevice(*engine);
    platform::AlertDialogRequest request{release.privacyPolicyTitle,
                                         release.privacyPolicyDescription, "OK", "Privacy Policy"};
    platform::device().alertDialog().show(
        request, [url = release.privacyPolicyURL](platform::AlertAnswer answer) {
            // The consent is stored and a save requested before the load operation is reported
            // finished.
            if (answer == platform::AlertAnswer::Positive) {
                if (!Kivo::SaveData) Kivo::SaveData = ::carpool::SaveData{};
                Kivo::SaveData->privacyPolicyAccepted = true;
                Kivo::Save();
                LoadScript::AddLoadOperation(false, "Privacy Policy");
            } else if (answer == platform::AlertAnswer::Neutral) {
                // Opening the policy does not count as an answer: the check below shows the dialog
                // again straight away.
                platform::device().urlOpener().open(url);
            }
            // The player cannot get past the dialog without accepting.
            if (!Kivo::SaveData || !Kivo::SaveData->privacyPolicyAccepted) ShowPrivacyPolicy();
        });
}

void resetShellState() {
    Kivo::Init = nullptr;
    Kivo::Settings.reset();
    Kivo::SaveData.reset();
    // The record aside is private to another source file, so it is cleared through a function, as
    // are the haptic gate's memory and the preferences below.
    forgetRecordAside();
    Kivo::TextSettingsData.reset();
    Kivo::instance = nullptr;
    Kivo::SetIsGame(false);
    Kivo::onStart.clear();
    Kivo::onEnd.clear();
    // The next savePath call asks the device for its folder again, which lets a later game in the
    // same process use another one.
    savePathCache().reset();
    SaveKeeper::Reset();
    // These pointers are only cleared; the objects they pointed to are not destroyed here.
    LoadScript::loadScript = nullptr;
    LoadScript::_loadOperation = 0;
    LoadScript::loadProgress = 0.0f;
    LoadFillBar::loadFillBar = nullptr;
    FadeScript::fadeScript = nullptr;
    EventScript::eventScript = nullptr;
    EventScript::debug = true;
    AdScript::adsActive = false;
    AdScript::isRewardReady = false;
    AdScript::afterInter = nullptr;
    AdScript::onReward = nullptr;
    AdScript::free = false;
    PanelManager::manager = nullptr;
    ConnectionChecker::instance = nullptr;
    AnimationPopupList::breakPoints.clear();
    forgetHapticGateCloser();
    forgetPreferences();
}

}  // namespace carpool
