/*
 * Builds the application configuration from a JSON asset, the default remote configuration it
 * points to, and environment variables. Load picks the asset's path, LoadFile reads and parses it,
 * and FromJson checks the member names, fills the fields, validates them and then takes the
 * signature values from the environment. Each stage on the asset runs only if the earlier ones
 * succeeded, but the environment is read in any case, so that its problems join the asset's in one
 * failure message.
 */
#include "framework/Common/Config/ApplicationConfigLoader.h"

#include "engine/assets/JsonReader.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "framework/Common/Persistence/InvariantNumber.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <variant>
#include <vector>

namespace Common {

namespace {

using Target = std::variant<std::int32_t ApplicationConfig::*, bool ApplicationConfig::*,
                            std::string ApplicationConfig::*>;

struct Member {
    const char* name;
    Target target;
};

// The table both fills the fields and defines which names the asset may use, so a new authored
// field needs a row here. The array size must equal the number of rows: a spare row would have a
// null name, which IsMember cannot compare.
const std::array<Member, 14> Members{{
    {"startingCredits", &ApplicationConfig::startingCredits},
    {"adNetworkAndroidAppKey", &ApplicationConfig::adNetworkAndroidAppKey},
    {"adNetworkIosAppKey", &ApplicationConfig::adNetworkIosAppKey},
    {"defaultVibrationOnAndroid", &ApplicationConfig::defaultVibrationOnAndroid},
    {"defaultVibrationOnIos", &ApplicationConfig::defaultVibrationOnIos},
    {"attributionToken", &ApplicationConfig::attributionToken},
    {"useAttributionSignature", &ApplicationConfig::useAttributionSignature},
    {"attributionShareTracker", &ApplicationConfig::attributionShareTracker},
    {"androidApplicationId", &ApplicationConfig::androidApplicationId},
    {"contactMail", &ApplicationConfig::contactMail},
    {"defaultRemoteConfig", &ApplicationConfig::defaultRemoteConfig},
    {"targetFps", &ApplicationConfig::targetFps},
    {"forceSetAccepted", &ApplicationConfig::forceSetAccepted},
    {"gdprCloseIsAccepted", &ApplicationConfig::gdprCloseIsAccepted},
}};

struct Secret {
    const char* member;
    const char* variable;
    std::int64_t ApplicationConfig::*field;
};

// The member names are here so that an asset containing one is warned about and not rejected as
// unknown; the value comes from the variable alone.
const std::array<Secret, 5> Secrets{{
    {"secretId", "VARNEL_ATTRIBUTION_SECRET_ID", &ApplicationConfig::secretId},
    {"info1", "VARNEL_ATTRIBUTION_INFO1", &ApplicationConfig::info1},
    {"info2", "VARNEL_ATTRIBUTION_INFO2", &ApplicationConfig::info2},
    {"info3", "VARNEL_ATTRIBUTION_INFO3", &ApplicationConfig::info3},
    {"info4", "VARNEL_ATTRIBUTION_INFO4", &ApplicationConfig::info4},
}};

// Member `member` of the asset into the configuration, when present.
bool ReadMember(Engine::JsonReader& reader, const nlohmann::json& json, const Member& member,
                ApplicationConfig& config) {
    // The visit recovers the field's real type from the variant, so the reader is asked for an
    // integer, a bool or a string to suit the field.
    return std::visit([&](auto field) { return reader.Read(json, "", member.name, config.*field); },
                      member.target);
}

bool IsMember(std::string_view name) {
    for (const auto& member : Members)
        if (name == member.name)
            return true;
    return false;
}

bool IsSecret(std::string_view name) {
    for (const auto& secret : Secrets)
        if (name == secret.member)
            return true;
    return false;
}

// A support address the mailto link can carry as it is: local@domain, no spaces or characters
// that would end the address part of the link.
bool IsMailAddress(std::string_view mail) {
    auto at = mail.find('@');
    // Exactly one @ with text on both sides: "a@b" passes, while "a@" fails because its @ is at 1
    // and 1 + 1 reaches the size of 2.
    if (at == std::string_view::npos || at == 0 || at + 1 >= mail.size() ||
        mail.find('@', at + 1) != std::string_view::npos)
        return false;
    for (char c : mail) {
        // Where plain char is signed, bytes above 0x7f would be negative and count as control
        // characters; the cast lets non-ASCII text through.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '?' || c == '&' || c == '#' || c == '/' || c == ':' || c == '%')
            return false;
    }
    return true;
}

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching the end of the file is normal and does not set this flag; a read error does. An
    // empty file therefore gives an empty text, not a missing one.
    if (in.bad())
        return std::nullopt;
    return text;
}

// The checks beyond the members' types; the first problem fails `reader`.
void Validate(ApplicationConfig& config, const nlohmann::json& json,
              const std::filesystem::path& contentDirectory, Engine::JsonReader& reader) {
    // The numeric limits apply to authored values only, so a member left out keeps its default
    // unchecked.
    if (json.contains("startingCredits") && config.startingCredits < 0)
        reader.Fail("startingCredits", "must not be negative");
    if (json.contains("targetFps") && (config.targetFps < 1 || config.targetFps > 1000))
        reader.Fail("targetFps", "must be between 1 and 1000");
    if (!config.contactMail.empty() && !IsMailAddress(config.contactMail))
        reader.Fail("contactMail", "\"" + config.contactMail + "\" is not a mail address");

    // An empty path is allowed and leaves the remote configuration text empty. After an earlier
    // problem the file is not touched.
    if (!reader.Ok() || config.defaultRemoteConfig.empty())
        return;
    std::filesystem::path relative(config.defaultRemoteConfig);
    // The test looks at the path's parts as written: "config/remote.json" passes, while an
    // absolute path or any ".." part is refused, even in "a/../b.json", which would end up inside.
    bool inside = relative.is_relative();
    for (const auto& part : relative)
        inside = inside && part != "..";
    if (!inside) {
        reader.Fail("defaultRemoteConfig",
                    "\"" + config.defaultRemoteConfig + "\" must be a path inside the content directory");
        return;
    }
    std::filesystem::path file = contentDirectory / relative;
    auto text = ReadText(file);
    if (!text) {
        reader.Fail("defaultRemoteConfig", "cannot read " + file.string());
        return;
    }
    // Parsing only proves that the text is JSON; the result is dropped and the text is stored
    // exactly as read.
    auto parsed = Engine::ParseJson(*text);
    if (!parsed) {
        reader.Fail("defaultRemoteConfig", file.string() + " is not JSON: " + parsed.Error());
        return;
    }
    config.defaultRemoteConfigText = std::move(*text);
}

// The signature values from the environment; a value that is not a 64-bit integer is a problem
// of its own, reported even when the asset has one.
void ReadSecrets(ApplicationConfig& config, const ApplicationConfigLoader::Environment& environment,
                 std::string_view source, std::vector<std::string>& problems) {
    for (const auto& secret : Secrets) {
        auto text = environment(secret.variable);
        // A variable set to nothing counts as unset, so the field keeps its default of 0.
        if (!text || text->empty())
            continue;
        auto value = InvariantNumber::ParseLong(*text);
        if (!value) {
            // The value itself is a secret: name the variable only.
            problems.push_back(std::string(source) + ": the environment variable " + secret.variable +
                               " is not a 64-bit integer");
            continue;
        }
        config.*secret.field = *value;
    }
}

}  // namespace

std::optional<std::string> ApplicationConfigLoader::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    // Copied at once, because the pointer from getenv may stop being valid when the environment is
    // changed later.
    return std::string(value);
}

Engine::Result<ApplicationConfig> ApplicationConfigLoader::Load(const std::filesystem::path& contentDirectory,
                                                                const Environment& environment) {
    return LoadFile(contentDirectory / RelativePath, contentDirectory, environment);
}

Engine::Result<ApplicationConfig> ApplicationConfigLoader::LoadFile(
    const std::filesystem::path& file, const std::filesystem::path& contentDirectory,
    const Environment& environment) {
    auto text = ReadText(file);
    if (!text)
        return Engine::Result<ApplicationConfig>::Failure(file.string() + ": cannot read the file");
    auto json = Engine::ParseJsonDocument(*text, file.string());
    if (!json)
        return Engine::Result<ApplicationConfig>::Failure(json.Error());
    return FromJson(json.Value(), file.string(), contentDirectory, environment);
}

Engine::Result<ApplicationConfig> ApplicationConfigLoader::FromJson(
    const nlohmann::json& json, std::string_view source, const std::filesystem::path& contentDirectory,
    const Environment& environment) {
    Engine::JsonReader reader{std::string(source)};
    ApplicationConfig config;
    if (!json.is_object()) {
        reader.Fail("", "expected an object");
    } else {
        // The members are those of the two tables above (a misspelt name is an error, not a default).
        for (const auto& [name, value] : json.items())
            if (!IsMember(name) && !IsSecret(name))
                reader.Fail(Engine::JsonReader::Member("", name), "unknown member");
    }
    if (reader.Ok()) {
        // A signature member in the asset is only a warning, and its value is neither read nor
        // logged. Loading goes on without it.
        for (const auto& secret : Secrets)
            if (json.contains(secret.member))
                Engine::Log::WarningFormat(
                    "{0}: member \"{1}\" ignored: attribution signature values are read from the "
                    "environment, "
                    "never from the asset",
                    source, secret.member);
        for (const auto& member : Members)
            if (!ReadMember(reader, json, member, config))
                break;
    }
    // Validation compares field values, so it must wait until every member has been read with the
    // right type.
    if (reader.Ok())
        Validate(config, json, contentDirectory, reader);
    std::vector<std::string> problems;
    if (!reader.Ok())
        problems.push_back(reader.Error());
    // Runs even after the asset has failed: one asset error and two malformed variables give a
    // message of three lines, asset first.
    ReadSecrets(config, environment, source, problems);
    if (!problems.empty()) {
        std::string all;
        // The line break goes before every problem but the first, so the message neither starts
        // nor ends with an empty line.
        for (const auto& line : problems)
            all += (all.empty() ? "" : "\n") + line;
        return Engine::Result<ApplicationConfig>::Failure(all);
    }
    return Engine::Result<ApplicationConfig>::Success(std::move(config));
}

}  // namespace Common
