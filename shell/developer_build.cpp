#include "shell/developer_build.hpp"

namespace carpool {

namespace {
bool& developer() {
    // Set by the build (CARPOOL_DEVELOPER, on in the dev preset).
    static bool on = CARPOOL_DEVELOPER_BUILD != 0;
    return on;
}
}  // namespace

bool developerBuild() {
    return developer();
}

void setDeveloperBuild(bool on) {
    developer() = on;
}

}  // namespace carpool
