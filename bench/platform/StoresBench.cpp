// Costs of the persistent stores: a write is one durable transaction (an fsync), a read one
// indexed lookup; opening includes the integrity check that start-up pays once.
#include "engine/core/Log.h"
#include "engine/platform/InstallKey.h"
#include "engine/platform/SodiumObscuredStore.h"
#include "engine/platform/SqlitePreferencesStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Gives each benchmark an empty directory of its own. Declare it before the store: the store is
// then destroyed first, and its files are closed before the directory is removed.
class ScratchDirectory {
public:
    ScratchDirectory() {
        std::string pattern = "/tmp/varnel-bench-XXXXXX";
        // mkdtemp writes the real name over the X characters in place, so the string is a usable
        // path only after success; on failure _path stays empty.
        if (mkdtemp(pattern.data()) != nullptr)
            _path = pattern;
    }
    ~ScratchDirectory() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

void PreferencesSetInt(benchmark::State& state) {
    ScratchDirectory directory;
    Engine::SqlitePreferencesStore store(directory.Path() / Engine::SqlitePreferencesStore::FileName);
    std::int32_t value = 0;
    // The value changes on each pass, so no write repeats the number already stored.
    for (auto _ : state)
        store.SetInt("bst_scr", ++value);
}
BENCHMARK(PreferencesSetInt)->Unit(benchmark::kMicrosecond);

void PreferencesGetInt(benchmark::State& state) {
    ScratchDirectory directory;
    Engine::SqlitePreferencesStore store(directory.Path() / Engine::SqlitePreferencesStore::FileName);
    // Fills the table so that the lookup has to pick one key among 100; key42 is one of them.
    for (int i = 0; i < 100; ++i)
        store.SetInt("key" + std::to_string(i), i);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetInt("key42"));
}
BENCHMARK(PreferencesGetInt)->Unit(benchmark::kMicrosecond);

void PreferencesOpen(benchmark::State& state) {
    ScratchDirectory directory;
    auto file = directory.Path() / Engine::SqlitePreferencesStore::FileName;
    {
        // The inner scope closes the store that fills the file, so the timed loop opens a finished
        // database that no other store holds.
        Engine::SqlitePreferencesStore store(file);
        for (int i = 0; i < 100; ++i)
            store.SetString("key" + std::to_string(i), std::string(100, 'x'));
    }
    // The store lives for one pass, so the time includes closing it as well as opening it.
    for (auto _ : state)
        Engine::SqlitePreferencesStore store(file);
}
BENCHMARK(PreferencesOpen)->Unit(benchmark::kMicrosecond);

// A user record of the size the game keeps (a few hundred bytes to a kilobyte).
void ObscuredSetBytes(benchmark::State& state) {
    ScratchDirectory directory;
    // The data file and the key file both sit in the scratch directory, so each run starts without
    // either.
    Engine::SodiumObscuredStore store(directory.Path() / Engine::SodiumObscuredStore::FileName,
                                      directory.Path() / Engine::InstallKey::FileName);
    std::vector<std::uint8_t> record(static_cast<std::size_t>(state.range(0)), 7);
    for (auto _ : state) {
        // The same key is written on each pass, so the number of records does not grow with the
        // iterations.
        store.SetBytes("0f8fad5b-d9cb-469f-a165-70867728950e", record);
    }
}
BENCHMARK(ObscuredSetBytes)->Arg(1024)->Unit(benchmark::kMicrosecond);

void ObscuredGetBytes(benchmark::State& state) {
    ScratchDirectory directory;
    Engine::SodiumObscuredStore store(directory.Path() / Engine::SodiumObscuredStore::FileName,
                                      directory.Path() / Engine::InstallKey::FileName);
    // Stored before the loop, so each timed read looks up a record that exists.
    store.SetBytes("record", std::vector<std::uint8_t>(static_cast<std::size_t>(state.range(0)), 7));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.GetBytes("record"));
}
BENCHMARK(ObscuredGetBytes)->Arg(1024)->Unit(benchmark::kMicrosecond);

}  // namespace
