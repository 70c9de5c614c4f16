// The level catalogue from arbitrary text: loaded or refused with the file named, never a crash.
// Every validly named platform loads as an empty level, so the catalogue's own rules are reached.
#include "FuzzText.h"
#include "game/Catalogue/LevelPoolsLoader.h"
#include "game/Content/LevelDefinitionLoader.h"

#include <memory>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LevelPoolsLoader::PlatformSource platforms =
        [](const std::string& name) -> Engine::Result<PlatformPtr> {
        if (!LevelPoolsLoader::IsValidPlatformName(name))
            return Engine::Result<PlatformPtr>::Failure("not a platform name: " + name);
        return Engine::Result<PlatformPtr>::Success(std::make_shared<LevelDefinition>());
    };
    auto pools = LevelPoolsLoader::FromText(Fuzz::AsText(data, size), "catalogue.json", platforms);
    Fuzz::Require(pools ? pools.Value() != nullptr
                        : pools.Error().find("catalogue.json") != std::string::npos);
    return 0;
}
