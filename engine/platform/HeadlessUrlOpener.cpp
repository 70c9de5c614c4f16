/*
 * Logs an address that Admits accepts; a refused one returns false before that.
 */
#include "engine/platform/HeadlessUrlOpener.h"

#include "engine/core/Log.h"

namespace Engine {

bool HeadlessUrlOpener::OpenUrl(std::string_view url) {
    if (!Admits(url))
        return false;
    Log::InfoFormat("Open address: {0}", url);
    return true;
}

}  // namespace Engine
