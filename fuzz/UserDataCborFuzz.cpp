// The stored user record in its binary (CBOR) form, as the obscured store hands it back: read or
// refused with a logged error, never a crash or an exception.
#include "FuzzText.h"
#include "framework/Common/Persistence/DataStorage.h"
#include "framework/Common/User/UserData.h"

#include <span>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Common::DataStorage::ObscuredStore().SetBytes("fuzz", std::span<const std::uint8_t>(data, size));
    auto user = Common::DataStorage::LoadFromObscuredPref<Common::User::UserData>("fuzz");
    if (user)
        (void)user->VersionUpdate();
    return 0;
}
