/*
 * Gives file-based tests a scratch directory that lives as long as its object, and helpers that
 * read or write a whole file as a byte vector.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Testing {

// A fresh directory under /tmp for one test, removed with everything in it afterwards.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = "/tmp/varnel-platform-XXXXXX";
        // mkdtemp replaces the X characters in place, so it needs a writable buffer, and
        // afterwards pattern holds the real path.
        if (mkdtemp(pattern.data()) == nullptr)
            ADD_FAILURE() << "mkdtemp failed";
        _path = pattern;
    }
    ~TempDirectory() {
        // The error_code overload reports failure without throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // A copy would remove the directory while the other object still uses it.
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

inline std::vector<std::uint8_t> ReadFileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened reads as an empty vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace Testing
