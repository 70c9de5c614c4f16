/*
 * Checks how DataStorage saves and loads records, as files in three forms and as CBOR entries in
 * an obscured store. DataStorage keeps its directory and its store as static state, so the fixture
 * points both at throwaway objects before a test and resets them afterwards. Saves report failure
 * through a result with an error text, while loads give nullopt. A log capture tells the kinds of
 * failure apart: an unreadable file logs a warning, an unreadable obscured record logs an error,
 * and a missing obscured record logs nothing.
 */
#include "engine/platform/MemoryObscuredStore.h"
#include "engine/platform/TempDirectory.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using Common::DataStorage;
using Engine::LogLevel;
using Method = Common::DataStorage::StorageMethod;

namespace {

// The sample record fills these fields with values that are easy to lose: text with markup
// characters and umlauts, a negative tick count beyond 32 bits, and 0.1, which has no exact binary
// form. The defaulted comparison is exact, so the double must come back bit for bit.
struct Progress {
    std::string name;
    std::int32_t level = 0;
    std::int64_t ticks = 0;
    double ratio = 0.0;
    bool finished = false;

    friend bool operator==(const Progress&, const Progress&) = default;
};
// With the default variant a missing key keeps the field's default instead of throwing. A record
// therefore has to hold a value of the wrong type to count as unreadable; leaving a field out is
// not enough.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(Progress, name, level, ticks, ratio, finished)

const Progress Sample{"Größe & <ü>", 17, -638'400'000'000'000'000, 0.1, true};

class DataStorageTest : public ::testing::Test {
protected:
    DataStorageTest() {
        DataStorage::SetSavingLocation(directory.Path());
        DataStorage::SetObscuredStore(obscured);
    }
    // The reset runs before the members are destroyed, so DataStorage does not keep pointing at a
    // directory that belongs to a finished test.
    ~DataStorageTest() override { DataStorage::Reset(); }

    // Binary mode keeps the bytes as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before a load opens it.
    void WriteRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(directory / name, std::ios::binary) << bytes;
    }

    Testing::LogCapture log;
    Testing::TempDirectory directory;
    std::shared_ptr<Engine::MemoryObscuredStore> obscured = std::make_shared<Engine::MemoryObscuredStore>();
};

// The parameter pairs a storage method with the file extension it must produce.
class EveryFileForm : public DataStorageTest,
                      public ::testing::WithParamInterface<std::pair<Method, const char*>> {};

TEST_P(EveryFileForm, RoundTripsARecordThroughItsFile) {
    auto [method, extension] = GetParam();
    EXPECT_TRUE(DataStorage::SaveToFile("progress", Sample, method).Ok());
    EXPECT_TRUE(std::filesystem::exists(directory / (std::string("progress.") + extension)));
    // No temporary file may stay behind next to the finished one.
    EXPECT_FALSE(std::filesystem::exists(directory / (std::string("progress.") + extension + ".tmp")));
    EXPECT_EQ(DataStorage::LoadFromFile<Progress>("progress", method), Sample);

    Progress changed = Sample;
    changed.level = 18;
    EXPECT_TRUE(DataStorage::SaveToFile("progress", changed, method).Ok());  // replaces the whole file
    EXPECT_EQ(DataStorage::LoadFromFile<Progress>("progress", method), changed);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_P(EveryFileForm, UnreadableFilesLogAFileReadingErrorAndGiveNothing) {
    auto [method, extension] = GetParam();
    EXPECT_EQ(DataStorage::LoadFromFile<Progress>("missing", method), std::nullopt);
    // These bytes are malformed in all three forms: 0xff cannot start a CBOR item, a JSON text or
    // an XML document.
    WriteRaw(std::string("damaged.") + extension, "\xff\x01garbage{<");
    EXPECT_EQ(DataStorage::LoadFromFile<Progress>("damaged", method), std::nullopt);
    // One line for the missing file and one for the damaged file; unlike a missing obscured
    // record, a missing file is reported.
    ASSERT_EQ(log.Lines().size(), 2u);
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_EQ(line.text.rfind("File reading error: ", 0), 0u) << line.text;
    }
}

// The last argument names each instance after its extension, so a failure reads as .../xml rather
// than .../0.
INSTANTIATE_TEST_SUITE_P(DataStorage, EveryFileForm,
                         ::testing::Values(std::pair{Method::Xml, "xml"}, std::pair{Method::Binary, "binary"},
                                           std::pair{Method::Json, "json"}),
                         [](const auto& entry) { return std::string(entry.param.second); });

TEST_F(DataStorageTest, TheJsonFormIsIndentedTextAndTheXmlFormNamesTheFields) {
    DataStorage::SaveToFile("progress", Sample, Method::Json);
    std::ifstream json(directory / "progress.json");
    // The braces matter: with parentheses this line could be parsed as a function declaration.
    std::string text{std::istreambuf_iterator<char>(json), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("\n    \"level\": 17"), std::string::npos) << text;

    DataStorage::SaveToFile("progress", Sample, Method::Xml);
    std::ifstream xml(directory / "progress.xml");
    std::string markup{std::istreambuf_iterator<char>(xml), std::istreambuf_iterator<char>()};
    EXPECT_NE(markup.find("<name type=\"string\">Größe &amp; &lt;ü&gt;</name>"), std::string::npos) << markup;
}

TEST_F(DataStorageTest, AFileOfAnotherShapeIsAReadingError) {
    // The JSON is well-formed, so the failure comes from converting it to Progress: a number
    // cannot become the name, nor a string the level.
    WriteRaw("progress.json", R"({"name": 5, "level": "seventeen"})");
    EXPECT_EQ(DataStorage::LoadFromFile<Progress>("progress", Method::Json), std::nullopt);
    EXPECT_TRUE(log.ContainsSubstring("File reading error: "));
}

TEST_F(DataStorageTest, AnUnknownMethodWritesAndReadsNothing) {
    auto unknown = static_cast<Method>(7);
    EXPECT_FALSE(DataStorage::SaveToFile("progress", Sample, unknown).Ok());
    // The directory must be empty, which also rules out a file left behind by a save that was
    // refused halfway.
    EXPECT_TRUE(std::filesystem::is_empty(directory.Path()));
    EXPECT_EQ(DataStorage::LoadFromFile<Progress>("progress", unknown), std::nullopt);
}

TEST_F(DataStorageTest, FileNamesCannotLeaveTheDataDirectory) {
    for (const char* name : {"../escape", "sub/file", "/etc/passwd", "..", ""}) {
        auto saved = DataStorage::SaveToFile(name, Sample, Method::Json);
        EXPECT_FALSE(saved.Ok()) << name;
        EXPECT_NE(saved.Error().find("is not a plain file name"), std::string::npos) << saved.Error();
        EXPECT_EQ(DataStorage::LoadFromFile<Progress>(name, Method::Json), std::nullopt) << name;
    }
    // Had the first name been joined to the directory as it stands, the file would have landed
    // here, one level up.
    EXPECT_FALSE(std::filesystem::exists(directory.Path().parent_path() / "escape.json"));
}

TEST_F(DataStorageTest, SavingIntoAMissingDirectoryFailsSayingWhere) {
    // The save must not create the directory itself, and its error has to name the path.
    DataStorage::SetSavingLocation(directory / "not-there");
    auto saved = DataStorage::SaveToFile("progress", Sample, Method::Binary);
    EXPECT_FALSE(saved.Ok());
    EXPECT_NE(saved.Error().find("cannot create"), std::string::npos) << saved.Error();
    EXPECT_NE(saved.Error().find("not-there"), std::string::npos) << saved.Error();
}

TEST_F(DataStorageTest, ObscuredRecordsRoundTripAndAMissIsSilent) {
    EXPECT_EQ(DataStorage::LoadFromObscuredPref<Progress>("never-written"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_TRUE(DataStorage::SaveToObscuredPref("record", Sample).Ok());
    EXPECT_EQ(DataStorage::LoadFromObscuredPref<Progress>("record"), Sample);
    // The entry is the record's CBOR form.
    EXPECT_EQ(nlohmann::json::from_cbor(obscured->GetBytes("record"))["level"], 17);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataStorageTest, AnUnreadableObscuredRecordLogsAnErrorAndIsLeftInPlace) {
    // 0xbf opens a CBOR map of open length, but the next byte is the integer 1 where the JSON
    // library requires a text key.
    const std::vector<std::uint8_t> damaged{0xbf, 0x01, 0x02};
    obscured->SetBytes("record", damaged);
    EXPECT_EQ(DataStorage::LoadFromObscuredPref<Progress>("record"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The load must not delete or overwrite what it could not read.
    EXPECT_EQ(obscured->GetBytes("record"), damaged);

    // Well-formed CBOR of the wrong shape is unreadable too.
    auto wrong = nlohmann::json::to_cbor(nlohmann::json{{"level", "x"}});
    obscured->SetBytes("record", wrong);
    EXPECT_EQ(DataStorage::LoadFromObscuredPref<Progress>("record"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(DataStorageTest, DeeplyNestedRecordsAreRefusedLikeAnyUnreadableOne) {
    // A map whose first value opens arrays a hundred thousand levels deep.
    std::vector<std::uint8_t> hostile{0xa8, 0x67, 'c', 'r', 'c', 'G', 'u', 'i', 'd'};
    // Each 0x84 opens an array of four whose first element is the next byte, so every byte adds a
    // level. A reader that recursed without a limit could exhaust the stack here.
    hostile.insert(hostile.end(), 100'000, 0x84);
    obscured->SetBytes("record", hostile);
    EXPECT_EQ(DataStorage::LoadFromObscuredPref<Progress>("record"), std::nullopt);
    EXPECT_TRUE(log.ContainsSubstring("nested deeper than 64 levels"));
    EXPECT_EQ(obscured->GetBytes("record"), hostile);

    WriteRaw("progress.binary", std::string(hostile.begin(), hostile.end()));
    // The brackets are balanced, so this text is valid JSON syntax despite its depth.
    WriteRaw("progress.json", std::string(100'000, '[') + std::string(100'000, ']'));
    for (Method method : {Method::Binary, Method::Json})
        EXPECT_EQ(DataStorage::LoadFromFile<Progress>("progress", method), std::nullopt);
    // Two files give two warnings; the obscured load above is not among them, as it logs at error
    // level.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// A store whose writes fail: like the real ones, it logs nothing here and keeps the old value.
class RefusingStore final : public Engine::IObscuredStore {
public:
    bool HasKey(std::string_view) const override { return false; }
    void Delete(std::string_view) override {}
    std::vector<std::uint8_t> GetBytes(std::string_view) const override { return {}; }
    // SetBytes returns nothing, so a refused write shows only when the store is asked afterwards:
    // HasKey stays false and GetBytes stays empty.
    void SetBytes(std::string_view, std::span<const std::uint8_t>) override {}
    std::string GetString(std::string_view, std::string_view defaultValue) const override {
        return std::string(defaultValue);
    }
    void SetString(std::string_view, std::string_view) override {}
    void Flush() override {}
};

// The save has to notice that the entry is not there and report failure, though the store raised
// no error.
TEST_F(DataStorageTest, AnObscuredSaveTheStoreDidNotKeepFails) {
    DataStorage::SetObscuredStore(std::make_shared<RefusingStore>());
    EXPECT_FALSE(DataStorage::SaveToObscuredPref("record", Sample).Ok());
}

}  // namespace
