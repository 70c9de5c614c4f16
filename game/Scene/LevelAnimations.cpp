/*
 * Composes each celebration from a caption on the board, an emitter in the game scene and a
 * ClipAnimation that joins the caption's clip to the burst. Build creates the parts and returns
 * them with their raw pointers, which the board and the scene own. Install runs Build first, then
 * puts the strike animation inside the caller's counter and binds both celebrations in the
 * container under their ids. A caption's text is not written by Build itself but by a small
 * component that reacts when the caption is enabled.
 */
#include "game/Scene/LevelAnimations.h"

#include "di/Container.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/Runtime/ClipAnimation.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/IPlayableAnimation.h"
#include "game/Scene/LocalizedLabel.h"
#include "game/Scene/ViewBuilder.h"

#include <string>

namespace {

// Writes its term's text in the current language each time its caption shows.
class CaptionTerm final : public Engine::ComponentT<CaptionTerm> {
public:
    CaptionTerm(Engine::UI::Text* text, std::string term) : _text(text), _term(std::move(term)) {}

protected:
    void OnEnable() override {
        if (_text != nullptr)
            _text->SetText(LocalizedLabel::TextOf(_term));
    }

private:
    // Not owned: the text sits on the same game object as this component.
    Engine::UI::Text* _text;
    std::string _term;
};

// Build fills this by position. The first three fields have the same type, so swapping them would
// still compile but mix up the object name, the term and the clip.
struct CaptionLook {
    const char* name;
    const char* term;
    const char* clip;
    Engine::Color color;
    float anchorY;  // share of the board's height, from the bottom
};

constexpr glm::vec2 CaptionSize{1000.0f, 220.0f};  // reference pixels
constexpr float CaptionFontSize = 150.0f;
// The smallest size a long caption may shrink to: 150 * 0.5 = 75.
constexpr float CaptionMinFontScale = 0.5f;
constexpr Engine::Color CaptionShadow{0.04f, 0.06f, 0.19f, 0.85f};

// Null entries are skipped and the first clip of that name wins; null when there is none.
std::shared_ptr<const Engine::AnimationClip> FindClip(
    const std::vector<std::shared_ptr<const Engine::AnimationClip>>& clips, const char* name) {
    for (const auto& clip : clips)
        if (clip && clip->Name() == name)
            return clip;
    return nullptr;
}

// The caption on a stretched holder that carries the clip; the caption stays hidden until played.
Common::AnimationData BuildCaption(Engine::GameObject& board, const CaptionLook& look,
                                   const std::vector<std::shared_ptr<const Engine::AnimationClip>>& clips,
                                   Engine::UI::Text*& caption) {
    // The holder carries the Animation because the caption itself is inactive between plays, while
    // the holder stays active. It is named after the caption, such as "StrikeCaptionAnimation".
    Engine::GameObject& holder =
        Engine::UI::CreateUiElement(board, std::string(look.name) + "Animation", {}, true);
    Engine::GameObject& object = Engine::UI::CreateUiElement(holder, look.name, CaptionSize);
    auto* rect = object.GetComponent<Engine::UI::RectTransform>();
    rect->SetAnchors({0.5f, look.anchorY}, {0.5f, look.anchorY});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    caption = &object.AddComponent<Engine::UI::Text>();
    caption->SetFont(ViewBuilder::LabelFont());
    caption->SetFontSize(CaptionFontSize);
    // Without wrapping, a long text has to shrink instead of breaking into a second line.
    caption->SetWordWrapping(false);
    caption->SetMinFontSize(CaptionFontSize * CaptionMinFontScale);
    caption->SetAlignment(Engine::UI::HorizontalAlignment::Center, Engine::UI::VerticalAlignment::Middle);
    caption->SetColor(look.color);
    // A dark rim and a drop below it: the bright captions read on the pale floors as on the dark themes.
    caption->SetShadow(CaptionShadow, {0.0f, -7.0f}, 5.0f);
    caption->SetRaycastTarget(false);
    // Must be on the caption object, not on the holder: it is the caption's own activation that
    // has to refresh the text.
    object.AddComponent<CaptionTerm>(caption, look.term);
    // Hidden after its components are added and before the clip is looked up, so a caption without
    // a clip stays hidden too.
    object.SetActive(false);

    auto& animation = holder.AddComponent<Engine::Animation>();
    auto clip = FindClip(clips, look.clip);
    // The caption is already built here, so the caller's pointer is set even on this path. The
    // empty AnimationData tells the caller that there is no clip to play.
    if (!clip) {
        Engine::Log::WarningFormat("The layout's animations have no clip \"{0}\": {1} only bursts", look.clip,
                                   look.name);
        return Common::AnimationData{};
    }
    animation.AddClip(clip);
    // Pairs the player with the name of the clip just added to it; the two must match for the clip
    // to be found.
    return Common::AnimationData{&animation, clip->Name()};
}

// The number of particles is not set here: Build passes it to the ClipAnimation with the emitter.
// The seed is fixed, and each emitter gets its own, so the two bursts don't share one sequence.
Engine::ParticleEmitter& BuildBurst(GameScene& game, const char* name, const Engine::Color& color,
                                    float radius, std::uint64_t seed) {
    Engine::ParticleEmitterSettings settings = GameSceneSettings::DefaultEffectSettings();
    settings.radius = radius;
    settings.startColor = color;
    settings.startLifetime = 0.9f;
    settings.startSpeed = 5.0f;
    settings.startSize = 0.3f;
    settings.gravityModifier = 0.4f;
    settings.seed = seed;
    Engine::GameObject& object = game.Scene().CreateGameObject(name);
    return object.AddComponent<Engine::ParticleEmitter>(settings);
}

}  // namespace

LevelAnimations::Built LevelAnimations::Build(
    GameScene& game, Engine::GameObject& board,
    const std::vector<std::shared_ptr<const Engine::AnimationClip>>& clips) {
    const Engine::Color gold{1.0f, 0.82f, 0.25f, 1.0f};
    const Engine::Color mint{0.45f, 1.0f, 0.75f, 1.0f};
    // Deep enough to read on the bonus theme's pale floor and golden sky.
    const Engine::Color violet{0.42f, 0.2f, 0.85f, 1.0f};
    Built built;
    // BuildCaption returns the clip's data and sets the caption pointer in `built` through its
    // last argument. The anchors 0.70 and 0.42 keep the two captions at different heights of the
    // board.
    Common::AnimationData strikeClip = BuildCaption(
        board, {"StrikeCaption", StrikeTerm, StrikeClip, gold, 0.70f}, clips, built.strikeCaption);
    Common::AnimationData bonusClip =
        BuildCaption(board, {"BonusCaption", BonusTerm, BonusClip, violet, 0.42f}, clips, built.bonusCaption);
    // Around the platform's centre: the camera's pivot stands on it.
    built.strikeBurst = &BuildBurst(game, "StrikeBurst", gold, 3.0f, 0x57121CEu);
    built.bonusBurst = &BuildBurst(game, "BonusBurst", mint, 4.0f, 0xB0805u);
    // Both bursts get the transform itself and not a copy of its position, so it has to outlive
    // the two animations.
    const Engine::Transform* centre = &game.CameraCenter();
    built.strike = std::make_shared<ClipAnimation>(
        strikeClip, std::vector<ClipAnimation::Burst>{{built.strikeBurst, StrikeBurstCount, centre}});
    built.bonus = std::make_shared<ClipAnimation>(
        bonusClip, std::vector<ClipAnimation::Burst>{{built.bonusBurst, BonusBurstCount, centre}});
    return built;
}

LevelAnimations::Built LevelAnimations::Install(
    Di::Container& container, GameScene& game, Engine::GameObject& board,
    const std::vector<std::shared_ptr<const Engine::AnimationClip>>& clips,
    const std::shared_ptr<CountingAnimation>& strikes) {
    Built built = Build(game, board, clips);
    // Done before the binding, so whoever resolves "StrikeAnimation" gets a counter that already
    // has something to show. `strikes` must not be null.
    strikes->SetInner(built.strike);
    // Both bindings share one interface, so the id is what tells them apart. The cast makes the
    // pointer match the bound type.
    container.Bind<IPlayableAnimation>()
        .WithId("StrikeAnimation")
        .FromInstance(std::shared_ptr<IPlayableAnimation>(strikes));
    // Bound directly, with no counter around it.
    container.Bind<IPlayableAnimation>()
        .WithId("BonusAnimation")
        .FromInstance(std::shared_ptr<IPlayableAnimation>(built.bonus));
    return built;
}
