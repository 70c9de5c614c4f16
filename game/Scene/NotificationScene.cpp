/*
 * Installs the game scene's notifications into its container: first the local ones, then the
 * in-game banner when the layout has it. The banner view is built from the layout, BuildBanner
 * fills it with picture, text and check mark, and the resulting pointers go to the panel
 * installer. The best score controller is bound last, with its own trophy picture. The sprites all
 * come from one atlas, which may be absent.
 */
#include "game/Scene/NotificationScene.h"

#include "di/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "framework/InGameNotification/InGameNotificationInstaller.h"
#include "framework/Notifications/LocalNotificationInstaller.h"
#include "game/Scene/BestScoreNotificationController.h"
#include "game/Scene/ViewBuilder.h"

namespace {

// Without an atlas the result is null, so the banner is still built, only without its pictures.
std::shared_ptr<const Engine::UI::Sprite> Icon(const std::shared_ptr<const Engine::UI::SpriteAtlas>& icons,
                                               const char* name) {
    return icons ? icons->FindSprite(name) : nullptr;
}

// The banner's inside, laid out from its authored size: the picture on the left, the text beside
// it, the check mark on the right.
InGameNotification::InGameNotificationInstaller::Authored BuildBanner(
    Engine::GameObject& banner, const ViewLayout::Element& element, const ViewLayout::Style& style,
    const std::shared_ptr<const Engine::UI::SpriteAtlas>& icons) {
    InGameNotification::InGameNotificationInstaller::Authored authored;
    // All sizes follow the banner's height: at a height of 100 the pictures are 60 wide and high
    // with a margin of 20, which also leaves 20 above and below them as they are centred.
    const float side = element.size.y * 0.6f;
    const float margin = element.size.y * 0.2f;

    Engine::GameObject& picto = Engine::UI::CreateUiElement(banner, "NotificationPicto", {side, side});
    auto* pictoRect = picto.GetComponent<Engine::UI::RectTransform>();
    pictoRect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    // The pivot sits on the same edge as the anchor, so the position below is the plain gap
    // between the banner's left edge and the picture.
    pictoRect->SetPivot({0.0f, 0.5f});
    pictoRect->SetAnchoredPosition({margin, 0.0f});
    authored.picto = &picto.AddComponent<Engine::UI::Image>();
    authored.picto->SetPreserveAspect(true);
    authored.picto->SetRaycastTarget(false);

    Engine::GameObject& text = Engine::UI::CreateUiElement(banner, "NotificationText", {}, true);
    auto* textRect = text.GetComponent<Engine::UI::RectTransform>();
    // Keeps the text clear of both pictures, with a margin on each side of them: at a height of
    // 100 that is 2 * 20 + 60 = 100 units from the left and from the right.
    textRect->SetOffsetMin({2.0f * margin + side, 0.0f});
    textRect->SetOffsetMax({-(2.0f * margin + side), 0.0f});
    authored.text = &text.AddComponent<Engine::UI::Text>();
    authored.text->SetFont(ViewBuilder::LabelFont());
    authored.text->SetFontSize(element.fontSize);
    authored.text->SetColor(style.textColor);
    authored.text->SetWordWrapping(true);
    authored.text->SetRaycastTarget(false);

    Engine::GameObject& check = Engine::UI::CreateUiElement(banner, "NotificationCheck", {side, side});
    auto* checkRect = check.GetComponent<Engine::UI::RectTransform>();
    checkRect->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    checkRect->SetPivot({1.0f, 0.5f});
    // Negative because the check mark hangs from the right edge and moves inwards.
    checkRect->SetAnchoredPosition({-margin, 0.0f});
    auto& checkImage = check.AddComponent<Engine::UI::Image>();
    checkImage.SetSprite(Icon(icons, "check"));
    checkImage.SetPreserveAspect(true);
    checkImage.SetRaycastTarget(false);
    authored.checkedIcon = &check;

    authored.rooTransform = banner.GetComponent<Engine::UI::RectTransform>();
    // The picture's image was given no sprite above; this star is handed over as the default one.
    authored.defaultPicto = Icon(icons, "star");
    return authored;
}

}  // namespace

void NotificationScene::Install(Di::Container& scene, ViewBuilder& builder,
                                const std::shared_ptr<const Engine::UI::SpriteAtlas>& icons) {
    Notifications::LocalNotificationInstaller localNotifications;
    // Done before the layout is looked at, so local notifications are installed even when the
    // banner is missing.
    scene.Install(localNotifications);

    BuiltView overlay = builder.Build(LayoutView);
    overlay.canvas->SetSortingOrder(SortingOrder);
    // A banner tells; it never takes a touch meant for the screen under it.
    if (auto* raycaster = overlay.root->GetComponent<Engine::UI::GraphicRaycaster>())
        raycaster->SetEnabled(false);
    auto banner = overlay.elements.find(BannerElement);
    const ViewLayout::View* view = builder.Layout().Find(LayoutView);
    if (banner == overlay.elements.end() || view == nullptr) {
        Engine::Log::WarningFormat("The layout has no {0} element in {1}: no in-game notifications",
                                   BannerElement, LayoutView);
        // Leaves before the stream, the panel and the best score controller are installed: without
        // a banner none of them is bound.
        return;
    }
    const ViewLayout::Element* element = nullptr;
    for (const ViewLayout::Element& e : view->elements)
        if (e.name == BannerElement)
            element = &e;
    auto authored = BuildBanner(*banner->second, *element, builder.Layout().StyleOf(element->style), icons);
    // Must be set before the panel installer below is constructed from authored.
    authored.canvas = overlay.canvas;

    InGameNotification::InGameNotificationSceneInstaller stream;
    scene.Install(stream);
    InGameNotification::InGameNotificationInstaller panel(authored);
    scene.Install(panel);
    scene.Bind<BestScoreNotificationController>()
        .FromMethod([trophy = Icon(icons, "trophy")](Di::Container&) {
            return std::make_shared<BestScoreNotificationController>(trophy);
        })
        .AsSingle()
        .NonLazy();
}
