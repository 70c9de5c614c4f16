// The view layout from arbitrary text: loaded or refused with the file named, never a crash; a
// loaded layout answers for every view it names.
#include "FuzzText.h"
#include "game/Scene/ViewLayout.h"

#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto layout = ViewLayout::FromText(Fuzz::AsText(data, size), "views.json");
    if (!layout) {
        Fuzz::Require(layout.Error().find("views.json") != std::string::npos);
        return 0;
    }
    for (const ViewLayout::View& view : layout.Value().views) {
        Fuzz::Require(layout.Value().Find(view.view) != nullptr);
        (void)layout.Value().ElementsOf(view.view);
    }
    (void)layout.Value().StyleOf("no such style");
    return 0;
}
