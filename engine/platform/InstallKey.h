#pragma once

#include <cstddef>
#include <filesystem>
#include <span>

namespace Engine {

// The secret of one install: random bytes kept in a key file of the data directory, apart from
// the values it seals, so that a copied or edited value fails to open.
//
// The file is created at first start with mode 0600 (owner read/write only) and written under a
// temporary name first, so a crash never leaves half a key; an existing key is never overwritten.
// A key file looser than 0600 is tightened (warning). A key file of the wrong size is moved aside
// as <name>.corrupt-<n> and a new key made (error). A key file that exists but cannot be read, or
// a key that cannot be saved, gives a key for this run only (error): values sealed with it are
// lost at exit, but nothing already on disk is destroyed. The key itself is never logged.
class InstallKey {
public:
    static constexpr std::size_t Size = 32;
    static constexpr const char* FileName = "obscured.key";

    // Fills `key`; true when it is kept in `keyFile`, false when it is for this run only.
    static bool LoadOrCreate(const std::filesystem::path& keyFile, std::span<unsigned char, Size> key);
};

}  // namespace Engine
