#pragma once

#include <memory>
#include <vector>

namespace Di {
class Container;
}
namespace Engine {
class AnimationClip;
class GameObject;
class ParticleEmitter;
namespace UI {
class Text;
}
}  // namespace Engine

class ClipAnimation;
class CountingAnimation;
class GameScene;

// The level runtime's celebrations, composed from authored clips: a strike pops a "Strike!" caption
// in the upper third of the board and bursts around the cleared platform; a bonus platform pops a
// "Bonus level" caption on the empty floor between its collectibles and the ball, and glows where
// it spawns. A caption too long for its place in some language shrinks to one line that fits. The captions
// sit on the board's canvas (hidden between plays, their texts in the player's language each time they show),
// the bursts on emitters of their own in the game scene, so that no sound cue or random draw of the game
// changes with them.
class LevelAnimations {
public:
    // Clip names in the layout's animations, and the captions' terms.
    static constexpr const char* StrikeClip = "StrikeCaption";
    static constexpr const char* BonusClip = "BonusCaption";
    static constexpr const char* StrikeTerm = "Game/Strike";
    static constexpr const char* BonusTerm = "Game/BonusLevel";
    static constexpr int StrikeBurstCount = 36;
    static constexpr int BonusBurstCount = 48;

    struct Built {
        std::shared_ptr<ClipAnimation> strike;
        std::shared_ptr<ClipAnimation> bonus;
        Engine::UI::Text* strikeCaption = nullptr;
        Engine::UI::Text* bonusCaption = nullptr;
        Engine::ParticleEmitter* strikeBurst = nullptr;
        Engine::ParticleEmitter* bonusBurst = nullptr;
    };

    // Builds both on `board` (the board view's canvas root) and in `game`. A clip the layout lacks
    // is logged; its animation then only bursts.
    static Built Build(GameScene& game, Engine::GameObject& board,
                       const std::vector<std::shared_ptr<const Engine::AnimationClip>>& clips);

    // Builds both and binds them for the runtime: "StrikeAnimation" to `strikes`, which keeps
    // counting the strikes and now also shows them, and "BonusAnimation".
    static Built Install(Di::Container& container, GameScene& game, Engine::GameObject& board,
                         const std::vector<std::shared_ptr<const Engine::AnimationClip>>& clips,
                         const std::shared_ptr<CountingAnimation>& strikes);
};
