/*
 * Builds an ApplicationConfig from a JSON asset, the default remote configuration that asset
 * names, and the environment. Load picks the path, LoadFile reads and parses the text, and
 * FromJson matches its members against a table of fields. An asset that cannot be read or parsed
 * fails at once; later errors are gathered in a Problems list, so that one failure can report
 * several. A config is returned only if that list stays empty.
 */
#include "framework/Common/Config/ApplicationConfigLoader.h"

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "framework/Common/Persistence/InvariantNumber.h"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <sstream>
#include <variant>
#include <vector>

namespace Common {

namespace {

using Target = std::variant<std::int32_t ApplicationConfig::*, bool ApplicationConfig::*,
                            std::string ApplicationConfig::*>;

// Ties a JSON name to the field it fills. The field type held in the variant decides which JSON
// type ReadMember accepts.
struct Member {
    const char* name;
    Target target;
};

// The count is written out, so it must grow with the list: a count too small does not compile, and
// one too large leaves an entry with a null name for FromJson to compare against.
// defaultRemoteConfigText has no entry because Validate fills it from the named file.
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

// `member` is the name refused in the asset; `variable` is the environment variable that supplies
// the field instead.
struct Secret {
    const char* member;
    const char* variable;
    std::int64_t ApplicationConfig::*field;
};

const std::array<Secret, 5> Secrets{{
    {"secretId", "VARNEL_ATTRIBUTION_SECRET_ID", &ApplicationConfig::secretId},
    {"info1", "VARNEL_ATTRIBUTION_INFO1", &ApplicationConfig::info1},
    {"info2", "VARNEL_ATTRIBUTION_INFO2", &ApplicationConfig::info2},
    {"info3", "VARNEL_ATTRIBUTION_INFO3", &ApplicationConfig::info3},
    {"info4", "VARNEL_ATTRIBUTION_INFO4", &ApplicationConfig::info4},
}};

// The wording completes an "expected ..., found ..." message. A value written as 2.0 is parsed as
// a float and so counts as a number with a fraction.
const char* KindOf(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number with a fraction";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        default:
            return "something else";
    }
}

// Collects messages, each prefixed with the source, so that reading can go on after an error.
class Problems {
public:
    explicit Problems(std::string_view source) : _source(source) {}
    void Member(std::string_view name, const std::string& text) {
        _lines.push_back(_source + ": member \"" + std::string(name) + "\": " + text);
    }
    void File(const std::string& text) { _lines.push_back(_source + ": " + text); }
    bool Empty() const { return _lines.empty(); }
    std::string Text() const {
        std::string all;
        for (const auto& line : _lines)
            all += (all.empty() ? "" : "\n") + line;
        return all;
    }

private:
    std::string _source;
    std::vector<std::string> _lines;
};

// Stores the value only if its JSON type matches the field, with no conversion: for targetFps both
// "60" in quotes and 60.0 are refused. After a refusal the field keeps its default, and the
// recorded problem makes the load fail.
void ReadMember(const nlohmann::json& value, const Member& member, ApplicationConfig& config,
                Problems& problems) {
    std::visit(
        [&](auto field) {
            using Field = std::remove_reference_t<decltype(config.*field)>;
            if constexpr (std::is_same_v<Field, std::int32_t>) {
                if (!value.is_number_integer()) {
                    problems.Member(member.name, std::string("expected an integer, found ") + KindOf(value));
                    return;
                }
                // Each kind of integer is compared in its own 64-bit type before narrowing. Read
                // as signed first, 18446744073709551615 would turn into -1 and pass; compared as
                // unsigned, it is above 2147483647 and is refused.
                bool fits = value.is_number_unsigned()
                                ? value.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                                : value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                      value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
                if (!fits) {
                    problems.Member(member.name, "the integer does not fit in 32 bits");
                    return;
                }
                config.*field = static_cast<std::int32_t>(value.get<std::int64_t>());
            } else if constexpr (std::is_same_v<Field, bool>) {
                if (!value.is_boolean()) {
                    problems.Member(member.name, std::string("expected a boolean, found ") + KindOf(value));
                    return;
                }
                config.*field = value.get<bool>();
            } else {
                if (!value.is_string()) {
                    problems.Member(member.name, std::string("expected a string, found ") + KindOf(value));
                    return;
                }
                config.*field = value.get<std::string>();
            }
        },
        member.target);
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
    // Requires exactly one '@' with text on both sides, so a second '@' or an empty half fails. No
    // dot is required in the domain.
    if (at == std::string_view::npos || at == 0 || at + 1 >= mail.size() ||
        mail.find('@', at + 1) != std::string_view::npos)
        return false;
    for (char c : mail) {
        // Where char is signed, bytes from 0x80 up would be negative and fall under the 0x20 test;
        // the cast lets non-ASCII letters pass.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '?' || c == '&' || c == '#' || c == '/' || c == ':' || c == '%')
            return false;
    }
    return true;
}

// Returns nullopt when the file cannot be opened or read; an empty file gives an empty string.
// Binary mode keeps line endings as they are stored.
std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad())
        return std::nullopt;
    return text;
}

// Checks values once their types are known to be right. The checks on credits, frame rate and mail
// address each add their own problem and go on, while the steps for the remote configuration stop
// at the first one, since each needs the result of the one before.
void Validate(ApplicationConfig& config, const nlohmann::json& json,
              const std::filesystem::path& contentDirectory, Problems& problems) {
    // Numbers are checked only when the asset names them; defaults are taken as they stand.
    if (json.contains("startingCredits") && config.startingCredits < 0)
        problems.Member("startingCredits", "must not be negative");
    if (json.contains("targetFps") && (config.targetFps < 1 || config.targetFps > 1000))
        problems.Member("targetFps", "must be between 1 and 1000");
    if (!config.contactMail.empty() && !IsMailAddress(config.contactMail))
        problems.Member("contactMail", "\"" + config.contactMail + "\" is not a mail address");

    // An empty path means there is no default remote configuration: the text stays empty and
    // nothing is reported.
    if (config.defaultRemoteConfig.empty())
        return;
    std::filesystem::path relative(config.defaultRemoteConfig);
    // Whole path parts are compared, not characters: "remote/a..b.json" passes, while "../x.json"
    // is refused. So is "a/../x.json", although it would resolve to a place inside the directory.
    bool inside = relative.is_relative();
    for (const auto& part : relative)
        inside = inside && part != "..";
    if (!inside) {
        problems.Member("defaultRemoteConfig",
                        "\"" + config.defaultRemoteConfig + "\" must be a path inside the content directory");
        return;
    }
    std::filesystem::path file = contentDirectory / relative;
    auto text = ReadText(file);
    if (!text) {
        problems.Member("defaultRemoteConfig", "cannot read " + file.string());
        return;
    }
    // Parsed only to prove that the text is JSON; the parsed form is dropped and the text itself
    // is kept.
    auto parsed = Engine::ParseJson(*text);
    if (!parsed) {
        problems.Member("defaultRemoteConfig", file.string() + " is not JSON: " + parsed.Error());
        return;
    }
    config.defaultRemoteConfigText = std::move(*text);
}

void ReadSecrets(ApplicationConfig& config, const ApplicationConfigLoader::Environment& environment,
                 Problems& problems) {
    for (const auto& secret : Secrets) {
        auto text = environment(secret.variable);
        // An unset variable and an empty one both leave the field at 0 and are not errors.
        if (!text || text->empty())
            continue;
        auto value = InvariantNumber::ParseLong(*text);
        if (!value) {
            // The value itself is a secret: name the variable only.
            problems.File(std::string("the environment variable ") + secret.variable +
                          " is not a 64-bit integer");
            continue;
        }
        config.*secret.field = *value;
    }
}

}  // namespace

// Copies the value at once, because the buffer getenv returns may change when the environment is
// modified. An unset variable gives nullopt, one set to nothing an empty string.
std::optional<std::string> ApplicationConfigLoader::ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value)
        return std::nullopt;
    return std::string(value);
}

Engine::Result<ApplicationConfig> ApplicationConfigLoader::Load(const std::filesystem::path& contentDirectory,
                                                                const Environment& environment) {
    return LoadFile(contentDirectory / RelativePath, contentDirectory, environment);
}

// Takes the asset's path and the content directory separately, so the asset may lie elsewhere
// while defaultRemoteConfig is still resolved against the directory.
Engine::Result<ApplicationConfig> ApplicationConfigLoader::LoadFile(
    const std::filesystem::path& file, const std::filesystem::path& contentDirectory,
    const Environment& environment) {
    auto text = ReadText(file);
    if (!text)
        return Engine::Result<ApplicationConfig>::Failure(file.string() + ": cannot read the file");
    auto json = Engine::ParseJson(*text);
    if (!json)
        return Engine::Result<ApplicationConfig>::Failure(file.string() + ": " + json.Error());
    return FromJson(json.Value(), file.string(), contentDirectory, environment);
}

Engine::Result<ApplicationConfig> ApplicationConfigLoader::FromJson(
    const nlohmann::json& json, std::string_view source, const std::filesystem::path& contentDirectory,
    const Environment& environment) {
    Problems problems(source);
    // A value that is not an object has no members to match, so this returns before the
    // environment is read.
    if (!json.is_object()) {
        problems.File(std::string("expected an object, found ") + KindOf(json));
        return Engine::Result<ApplicationConfig>::Failure(problems.Text());
    }
    ApplicationConfig config;
    for (const auto& [name, value] : json.items()) {
        // Tested before the table lookup, so these names get their own warning instead of the
        // unknown-member one. The message gives the name but not the value, and the load goes on.
        if (IsSecret(name)) {
            Engine::Log::WarningFormat(
                "{0}: member \"{1}\" ignored: attribution signature values are read from the environment, "
                "never from the asset",
                source, name);
            continue;
        }
        const Member* member = nullptr;
        for (const auto& candidate : Members)
            if (name == candidate.name)
                member = &candidate;
        // An unknown name is only a warning, so an asset with extra members still loads.
        if (!member) {
            Engine::Log::WarningFormat("{0}: unknown member \"{1}\" ignored", source, name);
            continue;
        }
        ReadMember(value, *member, config, problems);
    }
    // Runs only if every known member was stored; after a type error it would judge defaults in
    // place of the refused values.
    if (problems.Empty())
        Validate(config, json, contentDirectory, problems);
    // Kept outside the condition above, so that a malformed variable is reported together with
    // errors in the asset.
    ReadSecrets(config, environment, problems);
    if (!problems.Empty())
        return Engine::Result<ApplicationConfig>::Failure(problems.Text());
    return Engine::Result<ApplicationConfig>::Success(std::move(config));
}

}  // namespace Common
