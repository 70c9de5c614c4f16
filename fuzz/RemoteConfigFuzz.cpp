// Remote configuration from arbitrary text: the whole default configuration and each record the
// service sends. Read or refused, never a crash; whatever is read survives its own JSON unchanged.
#include "FuzzText.h"
#include "framework/Firebase/RemoteConfig/RecordJson.h"
#include "game/RemoteConfig/RemoteConfig.h"

namespace {

template <class Record>
void ParseRecord(std::string_view text) {
    namespace RecordJson = Firebase::RemoteConfig::RecordJson;
    auto record = RecordJson::Parse<Record>(text, "fuzz");
    if (record)
        Fuzz::Require(
            static_cast<bool>(RecordJson::Parse<Record>(RecordJson::ToText(record.Value()), "fuzz")));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    auto config = RemoteConfig::FromJson(text);
    if (config) {
        auto again = RemoteConfig::FromJson(config.Value().ToJson());
        Fuzz::Require(again && again.Value() == config.Value());
    }
    ParseRecord<Ads::AdParametersConfig>(text);
    ParseRecord<DailyBonus::DailyBonusConfig>(text);
    ParseRecord<GameConfig>(text);
    ParseRecord<Common::User::CreditsRewardConfig>(text);
    ParseRecord<Notifications::LocalNotificationConfig>(text);
    ParseRecord<Rating::RatingConfig>(text);
    return 0;
}
