// Object templates from arbitrary text: loaded or refused with the file named, never a crash.
#include "FuzzText.h"
#include "game/Content/TemplateLibrary.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto set = TemplateLibrary::FromText(Fuzz::AsText(data, size), "templates.json");
    if (set) {
        Fuzz::Require(set.Value().origins.size() == set.Value().templates.size());
        for (const TemplateDefinition& definition : set.Value().templates)
            Fuzz::Require(set.Value().Find(definition.name) != nullptr);
    } else {
        Fuzz::Require(set.Error().find("templates.json") != std::string::npos);
    }
    return 0;
}
