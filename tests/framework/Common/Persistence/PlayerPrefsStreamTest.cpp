/*
 * The tests drive the PlayerPrefsStream singleton and check each result twice where it matters:
 * through its own getters and streams, and through the in-memory store underneath. The fixture
 * gives the singleton a fresh store before each test and resets it afterwards, so no key or
 * subscription passes from one test to the next. Writes go through the typed setters, which update
 * the store, flush it and notify the streams of that key and type. A stream fixes its first value
 * when it is requested, so the order of request, write and subscription decides what a recorder
 * sees.
 */
#include "engine/platform/MemoryPreferencesStore.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Localization/LocalizationManager.h"
#include "support/Marble.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <locale>
#include <memory>
#include <string>
#include <vector>

using Common::PlayerPrefsStream;
using Testing::Record;

namespace {

class PlayerPrefsStreamTest : public ::testing::Test {
protected:
    PlayerPrefsStreamTest() { prefs.SetStore(store); }
    // The singleton outlives the fixture, so without this reset the next test would still find
    // this test's store and streams attached.
    ~PlayerPrefsStreamTest() override { prefs.Reset(); }

    // Held as a shared pointer so that a test can look at the raw entries the singleton wrote and
    // plant entries the setters would not produce.
    std::shared_ptr<Engine::MemoryPreferencesStore> store =
        std::make_shared<Engine::MemoryPreferencesStore>();
    PlayerPrefsStream& prefs = PlayerPrefsStream::GetInstance();
};

// The default applies to a missing entry, not to an odd integer: a stored 2 reads as false even
// when the default is true. The getter and the first value of the stream must agree on each row.
TEST_F(PlayerPrefsStreamTest, BoolsAreTheIntegerOneOrZeroAndOnlyOneReadsAsTrue) {
    struct Case {
        const char* what;
        std::function<void(Engine::IPreferencesStore&)> stored;
        bool defaultValue;
        bool expected;
    };
    const Case cases[] = {
        {"1", [](auto& s) { s.SetInt("k", 1); }, false, true},
        {"0", [](auto& s) { s.SetInt("k", 0); }, true, false},
        {"2", [](auto& s) { s.SetInt("k", 2); }, true, false},
        {"-1", [](auto& s) { s.SetInt("k", -1); }, false, false},
        {"absent, default true", [](auto&) {}, true, true},
        {"absent, default false", [](auto&) {}, false, false},
        {"a string entry", [](auto& s) { s.SetString("k", "1"); }, false, false},
    };
    for (const auto& c : cases) {
        // The rows share one key, so the two absent rows would otherwise read the entry left by
        // the row before.
        store->DeleteAll();
        c.stored(*store);
        EXPECT_EQ(prefs.GetBoolValue("k", c.defaultValue), c.expected) << c.what;
        // The stream is requested after the entry is planted, because its first value is read at
        // the request.
        auto stream = Record(prefs.GetBoolStreamForKey("k", c.defaultValue));
        EXPECT_EQ(stream.Values(), std::vector<bool>{c.expected}) << c.what;
    }

    prefs.SetBoolValue("k", true);
    // The fallback of -7 is neither 0 nor 1, so a missing entry cannot pass for a stored bool.
    EXPECT_EQ(store->GetInt("k", -7), 1);
    prefs.SetBoolValue("k", false);
    EXPECT_EQ(store->GetInt("k", -7), 0);
}

TEST_F(PlayerPrefsStreamTest, LongsAreStoredAsDecimalTextAndBadTextReadsAsTheDefault) {
    prefs.SetLongValue("k", -42);
    EXPECT_EQ(store->GetString("k"), "-42");
    EXPECT_EQ(prefs.GetLongValue("k"), -42);

    // The two limits catch lost digits and sign errors. The maximum, 2^63 - 1, has no exact
    // double, so a conversion that went through floating point would not give it back.
    for (std::int64_t value :
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
          std::int64_t{638'400'000'000'000'000}}) {
        prefs.SetLongValue("k", value);
        EXPECT_EQ(prefs.GetLongValue("k"), value);
    }

    // Text that is no number gives the caller's default in the getter and also as the stream's
    // first value, with no error raised.
    store->SetString("k", "abc");
    EXPECT_EQ(prefs.GetLongValue("k", 7), 7);
    EXPECT_EQ(Record(prefs.GetLongStreamForKey("k", 7)).Values(), std::vector<std::int64_t>{7});
    store->SetInt("k", 5);  // an integer entry is not a long
    EXPECT_EQ(prefs.GetLongValue("k", 7), 7);
    EXPECT_EQ(prefs.GetLongValue("absent"), 0);
}

TEST_F(PlayerPrefsStreamTest, DoublesRoundTripExactly) {
    // These values need full precision in the stored text: 0.1 and -1/3 have no exact binary form,
    // 5e-324 is the smallest positive double and the last is the largest. The comparison is exact,
    // so text rounded to six digits would fail.
    for (double value : {0.1, -1.0 / 3.0, 6.02214076e23, 5e-324, std::numeric_limits<double>::max()}) {
        prefs.SetDoubleValue("k", value);
        auto stream = Record(prefs.GetDoubleStreamForKey("k"));
        // An assertion that stops the test, because the next line indexes the first value.
        ASSERT_EQ(stream.Values().size(), 1u);
        EXPECT_EQ(stream.Values()[0], value) << store->GetString("k");
    }
    EXPECT_EQ(store->GetString("k").find(','), std::string::npos);
    // A comma makes the whole text invalid. It is not read as 1 up to the comma, so the default
    // 2.5 comes back.
    store->SetString("k", "1,5");
    EXPECT_EQ(Record(prefs.GetDoubleStreamForKey("k", 2.5)).Values(), std::vector<double>{2.5});
}

// This works like a postfix increment, with a missing entry counting as 0. The calls return 0, 1
// and 2 while the stored value goes 1, 2 and back to 1.
TEST_F(PlayerPrefsStreamTest, IncreaseAndDecreaseReturnTheValueBeforeTheChange) {
    EXPECT_EQ(prefs.IncreaseIntValue("n"), 0);
    EXPECT_EQ(store->GetInt("n"), 1);
    EXPECT_EQ(prefs.IncreaseIntValue("n"), 1);
    EXPECT_EQ(prefs.DecreaseIntValue("n"), 2);
    EXPECT_EQ(prefs.GetIntValue("n"), 1);
    EXPECT_EQ(prefs.GetIntValue("absent", 9), 9);
}

TEST_F(PlayerPrefsStreamTest, EveryWriteFlushes) {
    // Counting from here leaves out flushes made while the fixture was set up.
    int before = store->FlushCount();
    prefs.SetIntValue("a", 1);
    prefs.SetBoolValue("b", true);
    prefs.SetStringValue("c", "x");
    prefs.SetLongValue("d", 2);
    prefs.SetDoubleValue("e", 0.5);
    // An increase reads and then writes, yet it must add one flush like the plain setters, which
    // brings the total to six.
    prefs.IncreaseIntValue("a");
    EXPECT_EQ(store->FlushCount() - before, 6);
}

TEST_F(PlayerPrefsStreamTest, EachTypesStreamStartsWithTheStoredValueThenCarriesWrites) {
    // The store is empty here, so the five streams start with 0, false, an empty string, 0 and
    // 0.0.
    auto ints = Record(prefs.GetIntStreamForKey("k"));
    auto bools = Record(prefs.GetBoolStreamForKey("k"));
    auto strings = Record(prefs.GetStringStreamForKey("k"));
    auto longs = Record(prefs.GetLongStreamForKey("k"));
    auto doubles = Record(prefs.GetDoubleStreamForKey("k"));

    prefs.SetIntValue("k", 3);
    prefs.SetBoolValue("k", true);
    prefs.SetStringValue("k", "text");
    prefs.SetLongValue("k", -9);
    prefs.SetDoubleValue("k", 0.25);
    // A write under another key has to stay out of the int stream, which would otherwise end with
    // a 4.
    prefs.SetIntValue("other", 4);

    // Each stream hears its own type only, never another type written under the same key.
    EXPECT_EQ(ints.Values(), (std::vector<std::int32_t>{0, 3}));
    EXPECT_EQ(bools.Values(), (std::vector<bool>{false, true}));
    EXPECT_EQ(strings.Values(), (std::vector<std::string>{"", "text"}));
    EXPECT_EQ(longs.Values(), (std::vector<std::int64_t>{0, -9}));
    EXPECT_EQ(doubles.Values(), (std::vector<double>{0.0, 0.25}));
    // Writes deliver values but do not end the stream, so it stays open for later ones.
    EXPECT_FALSE(ints.recorder->Completed());
}

TEST_F(PlayerPrefsStreamTest, AStreamStartsWithTheValueReadWhenItWasRequestedNotWhenSubscribed) {
    prefs.SetIntValue("k", 1);
    auto stream = prefs.GetIntStreamForKey("k");
    prefs.SetIntValue("k", 2);  // nobody subscribed yet: this write is not replayed
    auto late = Record(stream);
    // The recorder gets 1 although the store already holds 2, so a caller who keeps a stream for
    // later must expect an old first value.
    EXPECT_EQ(late.Values(), std::vector<std::int32_t>{1});
    prefs.SetIntValue("k", 3);
    EXPECT_EQ(late.Values(), (std::vector<std::int32_t>{1, 3}));
}

TEST_F(PlayerPrefsStreamTest, StreamsOfOneKeyShareItsWritesEachWithItsOwnStart) {
    auto first = Record(prefs.GetIntStreamForKey("k"));
    prefs.SetIntValue("k", 5);
    // Requested after 5 was written, so this stream starts at 5 while the first one started at the
    // default 0.
    auto second = Record(prefs.GetIntStreamForKey("k"));
    prefs.SetIntValue("k", 6);
    EXPECT_EQ(first.Values(), (std::vector<std::int32_t>{0, 5, 6}));
    EXPECT_EQ(second.Values(), (std::vector<std::int32_t>{5, 6}));
    // Disposing one subscription must leave the other stream of the same key connected: 7 reaches
    // the second recorder and not the first.
    first.Dispose();
    prefs.SetIntValue("k", 7);
    EXPECT_EQ(first.Values().size(), 3u);
    EXPECT_EQ(second.Values(), (std::vector<std::int32_t>{5, 6, 7}));
}

// Numbers written the German way by the process's C++ locale, as a careless formatter would.
struct GermanPunctuation : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds the character with value 3, not the digit, and means groups of three
    // digits. A formatter that follows this locale would write 1234.5 as 1.234,5.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(PlayerPrefsStreamTest, AValueStoredInGermanReadsBackIdenticallyInEnglish) {
    auto& localization = Localization::LocalizationManager::Instance();
    // This makes the number formats follow the language, so the test covers two influences at
    // once: the localization manager's formats and the global C++ locale.
    localization.SetChangeFormatsWithLanguage(true);
    localization.SetCurrentLanguageCode("de");
    // The locale takes ownership of the facet, so nothing deletes it here. The rest of the locale
    // stays classic and just the number punctuation changes.
    std::locale previous = std::locale::global(std::locale(std::locale::classic(), new GermanPunctuation));
    prefs.SetDoubleValue("ratio", 1234.5);
    prefs.SetLongValue("ticks", 638'400'000'000'000'000);
    // Put back before the values are read, so writing happens under German punctuation and reading
    // does not. It also keeps the process-wide locale from leaking into later tests.
    std::locale::global(previous);
    localization.SetCurrentLanguageCode("en");

    // The stored text itself must be neutral, with a point and no grouping. A round trip alone
    // would not prove it, since a reader could make the same mistake as the writer.
    EXPECT_EQ(store->GetString("ratio"), "1234.5");
    EXPECT_EQ(store->GetString("ticks"), "638400000000000000");
    EXPECT_EQ(Record(prefs.GetDoubleStreamForKey("ratio")).Values(), std::vector<double>{1234.5});
    EXPECT_EQ(prefs.GetLongValue("ticks"), 638'400'000'000'000'000);
    // The manager is a singleton as well, so its language and format setting are cleared for the
    // tests that follow.
    localization.Reset();
}

TEST_F(PlayerPrefsStreamTest, ResetForgetsStreamsAndValues) {
    auto stream = Record(prefs.GetIntStreamForKey("k"));
    prefs.Reset();
    // After the reset this write reaches neither the old subscription nor the fixture's store, yet
    // the getter below still returns it.
    prefs.SetIntValue("k", 1);
    EXPECT_EQ(stream.Values(), std::vector<std::int32_t>{0});
    EXPECT_EQ(store->GetInt("k"), 0);  // the given store is no longer written
    EXPECT_EQ(prefs.GetIntValue("k"), 1);
}

}  // namespace
