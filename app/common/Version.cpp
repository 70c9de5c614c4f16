/*
 * Builds the version strings from build-time macros; an empty git description leaves the project's
 * version alone in the text.
 */
#include "app/common/Version.h"

#include "BuildInfo.h"

namespace Varnel {

std::string VersionText() {
    const std::string_view git = VARNEL_GIT_DESCRIPTION;
    std::string text(ProjectVersion());
    if (!git.empty())
        text.append(" (git ").append(git).append(")");
    return text;
}

std::string_view ProjectVersion() {
    return VARNEL_VERSION;
}

}  // namespace Varnel
