// Input scripts from arbitrary text: parsed or refused with the file named, never a crash.
#include "FuzzText.h"
#include "app/varnel/ScriptRunner.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto script = Varnel::Script::FromText(std::string(Fuzz::AsText(data, size)), "fuzz.script");
    if (!script)
        Fuzz::Require(script.Error().find("fuzz.script") != std::string::npos);
    return 0;
}
