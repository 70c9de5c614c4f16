// Feeds arbitrary bytes to the content loaders: every input must be either loaded or refused
// with an error text, never crash, hang or trip the sanitizers. Seed it with the shipped assets:
//   build/fuzz/fuzz/fuzz_content_loader -max_total_time=300 build/fuzz/corpus-content \
//       content/levels/examples content/physics
#include "engine/core/Log.h"
#include "game/Content/ColorPropagationConfigLoader.h"
#include "game/Content/LevelDefinitionLoader.h"
#include "game/Content/PhysicConfigLoader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Refusals are logged as errors; thousands of them a second would only slow the run.
    Engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string_view source = "fuzz.json";

    auto level = LevelDefinitionLoader::FromText(text, source);
    if (!level && level.Error().rfind("fuzz.json: ", 0) != 0)
        std::abort();  // a refusal must name the file
    if (level) {
        const LevelDefinition& definition = level.Value();
        if (definition.levelPath.size() < 3)
            std::abort();
        for (const ObjectReference& entry : definition.objects) {
            for (const WallMeshData& run : entry.meshData)
                if (run.segments > LevelDefinitionLoader::MaxWallSegments)
                    std::abort();
        }
    }

    auto physics = PhysicConfigLoader::FromText(text, source);
    if (physics && !(physics.Value().FixedTime() > 0.0f && physics.Value().ExplosionLifetime() > 0))
        std::abort();
    if (physics) {
        float radius = 0.0f;
        physics.Value().UpdateExplosion(1, radius);
    }

    (void)ColorPropagationConfigLoader::FromText(text, source);
    return 0;
}
