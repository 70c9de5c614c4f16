/*
 * Resolves a click to an entry in the text's link list and passes that entry's id to the opener,
 * doing nothing when no link is hit.
 */
#include "framework/Common/UI/Widgets/OpenHyperlinks.h"

#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"
#include "engine/render/PointerEventData.h"
#include "engine/ui/Text.h"

namespace Common::UI {

void OpenHyperlinks::OnPointerClick(Engine::PointerEventData& eventData) {
    const auto* text = GetComponent<Engine::UI::Text>();
    if (text == nullptr || text->LinkInfo().empty())
        return;
    // Index 0 is valid here because an empty list has already returned.
    const int link = _alwaysTargetFirstLink ? 0 : text->FindIntersectingLink(eventData.Position(), _camera);
    if (link < 0)
        return;
    const std::string& address = text->LinkInfo()[static_cast<std::size_t>(link)].id;
    if (!_opener) {
        Engine::Log::WarningFormat("No address opener for the link \"{0}\"", address);
        return;
    }
    _opener->OpenUrl(address);
}

}  // namespace Common::UI
