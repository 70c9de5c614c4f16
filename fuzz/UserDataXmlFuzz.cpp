// The stored user record in its XML form, read from its file: read or refused with a logged
// error, never a crash or an exception.
#include "FuzzText.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/User/UserData.h"

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    std::string pattern = (std::filesystem::temp_directory_path() / "varnel-fuzz-user-XXXXXX").string();
    Fuzz::Require(mkdtemp(pattern.data()) != nullptr);
    Common::DataStorage::SetSavingLocation(pattern);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Common::DataStorage;
    {
        std::ofstream out(DataStorage::PathOf("user", DataStorage::StorageMethod::Xml),
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto user = DataStorage::LoadFromFile<Common::User::UserData>("user", DataStorage::StorageMethod::Xml);
    if (user)
        (void)user->VersionUpdate();
    return 0;
}
