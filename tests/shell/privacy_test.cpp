// The privacy-policy consent dialog: it holds the first scene change, opens the policy
// page, comes back until accepted, and saves the consent.

#include "shell/load_script.hpp"
#include "shell/save_file.hpp"
#include "shell_fixture.hpp"

namespace carpool {
namespace {

using platform::AlertAnswer;
using testing_support::ShellTest;
namespace fs = std::filesystem;

// Drives the consent check with scripted dialog answers and watches three results: the dialogs
// shown, the addresses opened or refused, and the active scene. The fixture installs the policy
// texts and starts scene 0 before each test. Answers queued on the fake device are consumed as the
// driver runs frames, so a test sets them first and then advances time.
class Privacy : public ShellTest {
  protected:
    Privacy() {
        useSettings(R"({"releaseSettings": {
            "privacyPolicyTitle": "Privacy",
            "privacyPolicyDescription": "Please accept.",
            "privacyPolicyURL": "https://example.org/privacy"}})");
        registerShellScenes();
        engine->loadSceneImmediately(0);
    }
};

TEST_F(Privacy, AcceptedConsentShowsNothing) {
    Kivo::SaveData->privacyPolicyAccepted = true;
    // Taken before the check, because an accepted consent must leave the load state as it was.
    int pending = LoadScript::_loadOperation;
    Kivo::Hide::CheckPrivacyPolicy();
    EXPECT_TRUE(device->alertDialog.shown.empty());
    EXPECT_EQ(LoadScript::_loadOperation, pending);
}

TEST_F(Privacy, DialogComesBackUntilAcceptedAndHoldsTheSceneChange) {
    Kivo::Hide::CheckPrivacyPolicy();
    ASSERT_EQ(device->alertDialog.shown.size(), 1u);
    // The reference is read only before further dialogs are added to the list.
    const platform::AlertDialogRequest& request = device->alertDialog.shown[0];
    EXPECT_EQ(request.title, "Privacy");
    EXPECT_EQ(request.message, "Please accept.");
    EXPECT_EQ(request.positiveButton, "OK");
    EXPECT_EQ(request.neutralButton, "Privacy Policy");

    // Unanswered, the start scene stays up.
    driver->runFor(2.0f);
    EXPECT_EQ(engine->activeSceneIndex(), 0);
    EXPECT_EQ(LoadScript::_loadOperation, 1);

    // Each of these two answers brings the dialog back: one shown at first, one after Neutral, one
    // after Dismissed, so three in all with the last still open.
    device->alertDialog.answers = {AlertAnswer::Neutral, AlertAnswer::Dismissed};
    driver->runFrames(3);
    EXPECT_EQ(device->urlOpener.opened, (std::vector<std::string>{"https://example.org/privacy"}));
    EXPECT_EQ(device->alertDialog.shown.size(), 3u);
    EXPECT_TRUE(device->alertDialog.isOpen());
    EXPECT_FALSE(fs::exists(saveFile()));

    device->alertDialog.answers = {AlertAnswer::Positive};
    ASSERT_TRUE(driver->runUntil([&] { return engine->activeSceneIndex() == 1; }, 120));
    EXPECT_TRUE(Kivo::SaveData->privacyPolicyAccepted);
    EXPECT_TRUE(loadSaveFile(saveFile()).privacyPolicyAccepted);
    EXPECT_EQ(device->alertDialog.shown.size(), 3u);
    EXPECT_FALSE(device->alertDialog.isOpen());
}

TEST_F(Privacy, PolicyAddressThatIsNotAWebPageIsNotOpened) {
    // The test edits a copy and then swaps the pointer, so the settings object loaded by the
    // fixture stays unchanged.
    auto settings = std::make_shared<SettingsData>(*Kivo::Settings);
    settings->releaseSettings.privacyPolicyURL = "file:///etc/passwd";
    Kivo::Settings = settings;
    Kivo::Hide::CheckPrivacyPolicy();
    device->alertDialog.answers = {AlertAnswer::Neutral};
    driver->runFrames(2);
    EXPECT_TRUE(device->urlOpener.opened.empty());
    EXPECT_EQ(device->urlOpener.refused, (std::vector<std::string>{"file:///etc/passwd"}));
    EXPECT_TRUE(device->alertDialog.isOpen());
}

}  // namespace
}  // namespace carpool
