#pragma once

#include "engine/core/Result.h"
#include "framework/Common/Config/ApplicationConfig.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Common {

// Reads the application configuration asset through Engine::JsonReader and checks it. Errors
// name the file and the member ("content/config/application.json: targetFps: expected an
// integer"); a missing member keeps its default; an unknown member (usually a misspelt name)
// refuses the asset.
//
// The attribution signature values (secretId, info1 to info4) are read from the environment
// variables VARNEL_ATTRIBUTION_SECRET_ID and VARNEL_ATTRIBUTION_INFO1 to _INFO4, never from the
// asset: a value found in the asset is ignored with a warning that does not show it.
class ApplicationConfigLoader {
public:
    static constexpr const char* RelativePath = "config/application.json";

    using Environment = std::function<std::optional<std::string>(const char* name)>;
    static std::optional<std::string> ProcessEnvironment(const char* name);

    // content/config/application.json of the content directory.
    static Engine::Result<ApplicationConfig> Load(const std::filesystem::path& contentDirectory,
                                                  const Environment& environment = ProcessEnvironment);
    static Engine::Result<ApplicationConfig> LoadFile(const std::filesystem::path& file,
                                                      const std::filesystem::path& contentDirectory,
                                                      const Environment& environment = ProcessEnvironment);
    // `source` names the text in messages; the default remote configuration is read relative to
    // `contentDirectory`.
    static Engine::Result<ApplicationConfig> FromJson(const nlohmann::json& json, std::string_view source,
                                                      const std::filesystem::path& contentDirectory,
                                                      const Environment& environment = ProcessEnvironment);
};

}  // namespace Common
