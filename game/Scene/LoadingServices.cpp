/*
 * Records the attribution settings taken from the configuration, and carries out the quit button's
 * action.
 */
#include "game/Scene/LoadingServices.h"

#include "engine/core/Log.h"

void DesktopAttribution::Start(const Common::ApplicationConfig& config) {
    AttributionStart start;
    start.token = config.attributionToken;
    start.environment = "production";
    start.signatureUsed = config.useAttributionSignature;
    start.backgroundReporting = true;
    start.eventBuffering = true;
    start.launchDeferredDeepLinks = false;
    // Replaces the whole record, so after a second Start only the latest settings remain.
    _started = std::move(start);
}

void QuitGame::Quit() const {
    if (_quit) {
        _quit();
        return;
    }
    Engine::Log::WarningFormat("Platform does not allow quit {0}", _platform);
}
