#pragma once
// Whether this is a developer's build: it always shows the developer's tools (the DEV
// button and its panel), whatever the shipped settings say. A player's build (the release
// and web presets) follows the settings asset, which ships as a release.

namespace carpool {

bool developerBuild();
// Tests check both kinds of build in one program.
void setDeveloperBuild(bool on);

}  // namespace carpool
