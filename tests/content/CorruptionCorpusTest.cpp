// Corrupted copies of the shipped content, one fault per case, made from the real files: every
// kind of content file truncated, emptied, replaced by garbage, with members of the wrong type,
// missing, NaN, huge, negative, with huge arrays and with path traversal in its names. Each copy
// is either refused by the content bundle, the validator and the game alike, with the one same
// message, or accepted and played for a few frames of the game started on it.

#include "Validator.h"

#include "engine/core/FrameClock.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/platform/MemoryObscuredStore.h"
#include "engine/render/Screen.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/Persistence/PlayerPrefsStream.h"
#include "framework/Localization/LocalizationManager.h"
#include "game/Scene/ContentBundle.h"
#include "game/Scene/VarnelGame.h"
#include "rx/FrameScheduler.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Stays unchanged: the faults are written into a copy of this folder.
const fs::path Content = VARNEL_CONTENT_DIR;

// Every kind of file the game reads, by a real one of each.
const char* const Files[] = {
    "config/application.json",
    "config/default-remote-config.json",
    "physics/physic-config.json",
    "physics/color-propagation.json",
    "levels/catalogue.json",
    "levels/towers/towers-1.json",
    "templates/objects.json",
    "templates/parts.json",
    "ui/layout/views.json",
    "ui/layout/animations.json",
    "ui/panels.json",
    "ui/icons.json",
    "localization/languages.json",
    "localization/en.json",
    "localization/fr.json",
    "themes/lagoon.json",
    "themes/bonus/bonus-gold.json",
};

// Binary mode keeps the bytes as they are, so a file can be put back exactly, the atlas picture
// included.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the next load sees the complete
    // file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The leaves and containers of a document in depth-first order, with their paths.
void Walk(Json& node, const std::function<void(Json&)>& visit) {
    // The node is visited before its children, so when visit replaces it, the walk goes on into
    // the new contents. Only values are visited; the keys of an object are not.
    visit(node);
    if (node.is_object() || node.is_array())
        for (auto& child : node)
            Walk(child, visit);
}

// Changes the `index`-th node for which `pick` holds; false when there are not that many.
bool MutateNth(Json& doc, const std::function<bool(const Json&)>& pick, int index,
               const std::function<void(Json&)>& change) {
    int seen = 0;
    bool done = false;
    Walk(doc, [&](Json& node) {
        // The order of the tests matters: seen goes up only for nodes that pick accepts. With
        // index 1 the first match compares 0 and moves on, and the second compares 1 and is
        // changed. The done flag comes first because the walk continues through whatever change
        // has put in.
        if (!done && pick(node) && seen++ == index) {
            change(node);
            done = true;
        }
    });
    return done;
}

// One corrupted variant of one file: its text, from the original's.
struct Mutation {
    const char* name;
    // Gives no text when the fault cannot be made in this file, and the caller then skips it.
    std::function<std::optional<std::string>(const std::string& original)> make;
};

// A structural change of the parsed document; nothing when it does not apply to this file.
Mutation OnDocument(const char* name, std::function<bool(Json&)> change) {
    // The change is captured by value, since the returned function outlives this call.
    return {name, [change](const std::string& original) -> std::optional<std::string> {
                // The last argument turns exceptions off, so text that does not parse comes back
                // as a discarded value and is checked below.
                Json doc = Json::parse(original, nullptr, false);
                if (doc.is_discarded() || !change(doc))
                    return std::nullopt;
                std::string text = doc.dump(1);
                // Tokens JSON cannot hold, put in place of a marker string.
                for (const auto& [marker, token] :
                     {std::pair<std::string, std::string>{"\"@NaN@\"", "NaN"}, {"\"@Inf@\"", "1e999"}}) {
                    // The marker includes its quotation marks, so "mass": "@NaN@" becomes "mass":
                    // NaN, a bare token. 1e999 is well-formed JSON but too large for a double. The
                    // search can restart from the beginning because neither token contains a
                    // marker.
                    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker))
                        text.replace(at, marker.size(), token);
                }
                return text;
            }};
}

bool IsNumber(const Json& node) {
    return node.is_number();
}
bool IsString(const Json& node) {
    return node.is_string();
}
// Empty arrays are passed over: the huge array copies the first element, and emptying an empty
// array would change nothing.
bool IsArray(const Json& node) {
    return node.is_array() && !node.empty();
}

std::vector<Mutation> Mutations() {
    // These work on the raw text and not on a parsed document, so they can also produce files that
    // are not JSON at all.
    std::vector<Mutation> out = {
        {"empty", [](const std::string&) { return std::string(); }},
        {"truncated", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"binary garbage",
         [](const std::string&) {
             std::string garbage;
             // A fixed formula in place of random bytes, so a failure can be repeated. It starts
             // with 7, 158 and 53, and because 151 is odd the 512 steps go through each byte value
             // exactly twice.
             for (int i = 0; i < 512; ++i)
                 garbage.push_back(static_cast<char>((i * 151 + 7) % 256));
             return garbage;
         }},
        {"an array, not an object", [](const std::string&) { return std::string("[1, 2, 3]"); }},
        {"invalid UTF-8 in a string",
         [](const std::string& t) -> std::optional<std::string> {
             // In a file that starts with an object this is the opening quote of its first key, so
             // the bad bytes end up inside that key.
             const auto quote = t.find('"');
             if (quote == std::string::npos)
                 return std::nullopt;
             std::string text = t;
             // C3 announces a two-byte character, but 28 cannot be its second byte, and FF and FE
             // do not occur in UTF-8 at all.
             text.insert(quote + 1, "\xC3\x28\xFF\xFE");
             return text;
         }},
    };
    for (int i = 0; i < 3; ++i) {
        out.push_back(OnDocument("a member removed", [i](Json& doc) {
            // The iterator below must not go past the last member, so a document with i members or
            // fewer is left to the other faults.
            if (!doc.is_object() || doc.size() <= static_cast<std::size_t>(i))
                return false;
            // The library keeps members sorted by key, so i counts in alphabetical order and not
            // in the order of the file.
            doc.erase(std::next(doc.begin(), i));
            return true;
        }));
        out.push_back(OnDocument("a member of the wrong type", [i](Json& doc) {
            if (!doc.is_object() || doc.size() <= static_cast<std::size_t>(i))
                return false;
            Json& member = *std::next(doc.begin(), i);
            // Swaps the type whatever it was: a string becomes a number, and anything else becomes
            // a string.
            member = member.is_string() ? Json(12) : Json("twelve");
            return true;
        }));
    }
    // Each fault hits the first, second and third number or string in the walk's order, so it
    // reaches different members of the same file.
    for (int i = 0; i < 3; ++i) {
        out.push_back(OnDocument(
            "NaN", [i](Json& doc) { return MutateNth(doc, IsNumber, i, [](Json& n) { n = "@NaN@"; }); }));
        out.push_back(OnDocument("a number past any range", [i](Json& doc) {
            return MutateNth(doc, IsNumber, i, [](Json& n) { n = "@Inf@"; });
        }));
        // Fits in a double but is far beyond the range of a float, unlike the number before it,
        // which already fails as a double.
        out.push_back(OnDocument("a huge number", [i](Json& doc) {
            return MutateNth(doc, IsNumber, i, [](Json& n) { n = 1e300; });
        }));
        // This is 2 to the power of 53 plus 1, the first whole number a double cannot hold, and it
        // is far too large for 32 bits as well.
        out.push_back(OnDocument("a huge integer", [i](Json& doc) {
            return MutateNth(doc, IsNumber, i, [](Json& n) { n = 9007199254740993LL; });
        }));
        out.push_back(OnDocument("a negative number", [i](Json& doc) {
            return MutateNth(doc, IsNumber, i, [](Json& n) { n = -7; });
        }));
        out.push_back(OnDocument("path traversal in a name", [i](Json& doc) {
            return MutateNth(doc, IsString, i, [](Json& s) { s = "../../../../../etc/passwd"; });
        }));
        out.push_back(OnDocument("an absolute path in a name", [i](Json& doc) {
            return MutateNth(doc, IsString, i, [](Json& s) { s = "/etc/hostname"; });
        }));
        out.push_back(OnDocument("an empty name", [i](Json& doc) {
            return MutateNth(doc, IsString, i, [](Json& s) { s = ""; });
        }));
    }
    for (int i = 0; i < 2; ++i) {
        out.push_back(OnDocument("a huge array", [i](Json& doc) {
            return MutateNth(doc, IsArray, i, [](Json& a) {
                // Copied before the array is replaced, because a reference to its first element
                // would be left dangling by the next line.
                const Json first = a.front();
                a = Json::array();
                for (int k = 0; k < 200000; ++k)
                    a.push_back(first);
            });
        }));
        out.push_back(OnDocument("an emptied array", [i](Json& doc) {
            return MutateNth(doc, IsArray, i, [](Json& a) { a = Json::array(); });
        }));
    }
    return out;
}

// Faults of one particular file: its text, or nothing to remove the file.
struct Specific {
    const char* file;
    const char* name;
    // No text means something else here than in Mutation: the file is removed, not skipped.
    std::function<std::optional<std::string>(const std::string& original)> make;
};

// The names tie these faults to the table of expected outcomes in the last test, so a name has to
// be changed in both places.
std::vector<Specific> SpecificFaults() {
    auto text = [](const char* t) {
        // Captures the pointer alone, which is enough because the texts passed in are string
        // literals and live as long as the program.
        return [t](const std::string&) { return std::optional<std::string>(t); };
    };
    auto removed = [](const std::string&) { return std::optional<std::string>(); };
    auto objects = [](std::size_t count) {
        return [count](const std::string& original) -> std::optional<std::string> {
            Json doc = Json::parse(original);
            Json list = Json::array();
            // Repeats the platform's own objects in turn until there are enough: with 3 of them
            // the order is 0, 1, 2, 0, 1 and so on. The platform needs at least one object, or the
            // remainder would divide by zero.
            for (std::size_t i = 0; i < count; ++i)
                list.push_back(doc["objects"][i % doc["objects"].size()]);
            // Assigned after the loop, since the loop still reads the original list.
            doc["objects"] = list;
            return doc.dump();
        };
    };
    return {
        {"levels/catalogue.json", "an empty catalogue", text("{}")},
        {"levels/catalogue.json", "a catalogue of empty lists",
         text(R"({"firstLevel": [], "pools": [], "bonus": []})")},
        {"levels/catalogue.json", "a catalogue naming a platform that is not there",
         text(R"({"firstLevel": ["towers/nowhere"], "pools": []})")},
        {"levels/towers/towers-1.json", "a platform of 200000 objects", objects(200000)},
        {"levels/towers/towers-1.json", "a platform at the cap", objects(1024)},
        {"levels/towers/towers-1.json", "a served platform removed", removed},
        {"templates/objects.json", "the level objects' templates removed", removed},
        {"config/default-remote-config.json", "the default remote configuration removed", removed},
        {"ui/layout/views.json", "the layout removed", removed},
        {"ui/panels.png", "an atlas picture removed", removed},
        {"localization/de.json", "a language's table removed", removed},
        {"themes/bonus/bonus-gold.json", "the bonus theme removed", removed},
    };
}

// A copy of the shipped content in a temporary folder, where one file at a time is corrupted.
class CorruptionCorpus : public testing::Test {
protected:
    // The copy is made once and shared by the tests of this suite, so each test has to put back
    // the files it changed.
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("varnel-corpus-" + std::to_string(::getpid()));
        fs::remove_all(root);
        // The folder was removed just before, and copying recursively creates it again with the
        // contents directly inside.
        fs::copy(Content, root, fs::copy_options::recursive);
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    // Sets up the process-wide state the game reads: the screen size, the preferences and the
    // store for saved data, which is replaced by a fresh one.
    void SetUp() override {
        Engine::Screen::SetResolution(540, 960);
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::SetObscuredStore(std::make_shared<Engine::MemoryObscuredStore>());
    }
    // These objects live as long as the process, so what a game left in them would reach the next
    // test.
    void TearDown() override {
        Rx::FrameScheduler::Instance().Reset();
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::Reset();
        Engine::Time::Reset();
        Localization::LocalizationManager::Instance().Reset();
    }

    // The game on the copy as it stands: its error, or nothing once a few frames have played.
    static std::optional<std::string> StartAndPlay() {
        // Each start is a first start, on a fresh install.
        Engine::Time::Reset();
        // Done for each start and not just for each test, because one test starts the game many
        // times and an earlier start must not influence a later one.
        Rx::FrameScheduler::Instance().Reset();
        Common::PlayerPrefsStream::GetInstance().Reset();
        Common::DataStorage::SetObscuredStore(std::make_shared<Engine::MemoryObscuredStore>());
        VarnelGameSettings settings;
        settings.contentDirectory = root;
        auto created = VarnelGame::Create(settings);
        // A refused start ends here, before a frame has run, and hands its message to the
        // comparison.
        if (!created)
            return created.Error();
        VarnelGame& game = *created.Value();
        // Each frame counts as a sixtieth of a second however long it really takes, so the outcome
        // does not depend on the speed of the machine.
        Engine::FixedStepFrameClock clock{1.0 / 60.0};
        Engine::FrameLoop loop(clock);
        loop.AddScene(game.Scene());
        // The scheduler does not run by itself. Without these two hooks, work scheduled on it
        // would not be carried out during the frames.
        loop.AddHook(Engine::FramePhase::Update, [] { Rx::FrameScheduler::Instance().RunUpdate(); });
        loop.AddHook(Engine::FramePhase::LateUpdate, [] { Rx::FrameScheduler::Instance().RunLateUpdate(); });
        // Twenty frames are a third of a second of game time, enough to run update code on the
        // content without making the many cases slow.
        loop.RunFrames(20);
        loop.RemoveScene(game.Scene());
        // Empties the scheduler while the game still exists. The game is destroyed on return, and
        // scheduled work that refers to it must not remain.
        Rx::FrameScheduler::Instance().Reset();
        return std::nullopt;
    }

    static fs::path root;
};

fs::path CorruptionCorpus::root;

// The copy as it stands, through the bundle, the validator and the game: refused by all three
// with the one same message, or played. True when refused.
bool CheckRefusedAlikeOrPlayed(const fs::path& root, const std::string& file,
                               const std::function<std::optional<std::string>()>& startAndPlay) {
    // Created before the loads, since the count at the end needs the lines of all three.
    Testing::LogCapture log;
    // Nothing may throw out of a load or a frame: in the game that would end the process.
    std::optional<Engine::Result<ContentBundle>> loaded;
    std::vector<std::string> problems;
    std::optional<std::string> game;
    try {
        loaded = ContentBundle::Load(root);
        problems = Validator::Validate(root);
        game = startAndPlay();
    } catch (const std::exception& e) {
        // An exception is a failure of its own, whatever the content. Returning here also keeps
        // the code below from reading a result that was never set.
        ADD_FAILURE() << "thrown: " << e.what();
        return false;
    }
    const Engine::Result<ContentBundle>& bundle = *loaded;
    // The validator's problems are not looked at in this case: it may object to content that the
    // bundle still loads, such as a box outside the play area. What counts is that the game
    // starts.
    if (bundle) {
        EXPECT_FALSE(game.has_value()) << *game;
        return false;
    }
    // One message, naming the file, logged once by each load that gave up on it.
    EXPECT_NE(bundle.Error().find(fs::path(file).stem().string()), std::string::npos) << bundle.Error();
    EXPECT_EQ(game.value_or("<the game started>"), bundle.Error());
    // The load error has to be the validator's first problem, word for word.
    EXPECT_EQ(problems.empty() ? std::string("<valid>") : problems.front(), bundle.Error());
    // Compares level and full text, so other lines in the log do not disturb the count, while the
    // same error logged twice by one load does.
    const auto lines = std::count_if(log.Lines().begin(), log.Lines().end(), [&](const auto& line) {
        return line.level == Engine::LogLevel::Error && line.text == bundle.Error();
    });
    EXPECT_EQ(lines, 3) << "the bundle, the validator's bundle and the game's, once each";
    return true;
}

TEST_F(CorruptionCorpus, EveryCorruptedFileIsRefusedAlikeEverywhereOrPlayed) {
    int refused = 0;
    int played = 0;
    for (const char* file : Files) {
        const fs::path path = root / file;
        const std::string original = Read(path);
        // An empty original would make most faults inapplicable, and the file would pass without
        // having been tested.
        ASSERT_FALSE(original.empty()) << file;
        for (const Mutation& mutation : Mutations()) {
            const std::optional<std::string> corrupted = mutation.make(original);
            // Text equal to the original is no fault, and running it would only add to the played
            // count.
            if (!corrupted || *corrupted == original)
                continue;
            Write(path, *corrupted);
            // Adds the file and the fault to each failure reported inside the helper, which does
            // not know the fault's name.
            SCOPED_TRACE(std::string(file) + ", " + mutation.name);
            // The conditional picks one of the two counters, and the increment applies to the one
            // picked.
            ++(CheckRefusedAlikeOrPlayed(root, file, StartAndPlay) ? refused : played);
        }
        // Once per file is enough, because each fault is made from the original and overwrites the
        // whole file.
        Write(path, original);
    }
    // Both outcomes have to occur. If all were refused or all played, one half of the comparison
    // would never have been exercised.
    EXPECT_GT(refused, 0);
    EXPECT_GT(played, 0);
    EXPECT_TRUE(ContentBundle::Load(root)) << "the copy is whole again";
}

TEST_F(CorruptionCorpus, MissingAndOversizedContentIsRefusedAlikeOrPlayed) {
    struct Expected {
        const char* fault;
        bool refused;
        const char* message;  // a part of the refusal
    };
    const Expected expected[] = {
        {"an empty catalogue", true, "catalogue.json: the catalogue lists no platform to play"},
        {"a catalogue of empty lists", true, "catalogue.json: the catalogue lists no platform to play"},
        {"a catalogue naming a platform that is not there", true, "nowhere.json"},
        {"a platform of 200000 objects", true,
         "towers-1.json: objects: more than 1024 placed objects (objects and parts together)"},
        {"a platform at the cap", false, ""},
        {"a served platform removed", true, "towers-1.json"},
        {"the level objects' templates removed", false, ""},
        {"the default remote configuration removed", true, "default-remote-config.json"},
        {"the layout removed", true, "views.json: no such file"},
        {"an atlas picture removed", false, ""},
        {"a language's table removed", true, "de.json"},
        {"the bonus theme removed", false, ""},
    };
    for (const Specific& fault : SpecificFaults()) {
        SCOPED_TRACE(fault.name);
        const fs::path path = root / fault.file;
        // Has to be read before the fault is applied, because a removed file can only be put back
        // from this text.
        const std::string original = Read(path);
        const std::optional<std::string> corrupted = fault.make(original);
        if (corrupted)
            Write(path, *corrupted);
        else
            fs::remove(path);
        // Converts one side to std::string so that the characters are compared and not the
        // pointers.
        const auto want = std::find_if(std::begin(expected), std::end(expected),
                                       [&](const Expected& e) { return std::string(e.fault) == fault.name; });
        // A fault without an entry in the table stops the test here, before want is dereferenced.
        ASSERT_NE(want, std::end(expected));
        EXPECT_EQ(CheckRefusedAlikeOrPlayed(root, fault.file, StartAndPlay), want->refused);
        if (want->refused) {
            // Loads once more because the helper only tells whether the content was refused, and
            // its own check of the message asks for no more than the file's name.
            auto bundle = ContentBundle::Load(root);
            EXPECT_NE(bundle.Error().find(want->message), std::string::npos) << bundle.Error();
        }
        // Also brings back a file that was removed, as its folder is still there.
        Write(path, original);
    }
    EXPECT_TRUE(ContentBundle::Load(root)) << "the copy is whole again";
}

}  // namespace
