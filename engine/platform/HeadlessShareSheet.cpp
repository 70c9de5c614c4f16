/*
 * Logs the shared text at info level and always returns true.
 */
#include "engine/platform/HeadlessShareSheet.h"

#include "engine/core/Log.h"

namespace Engine {

bool HeadlessShareSheet::ShareText(std::string_view text) {
    Log::InfoFormat("Share: {0}", text);
    return true;
}

}  // namespace Engine
