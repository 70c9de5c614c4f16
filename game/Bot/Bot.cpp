/*
 * Turns what is left on a platform into a single drag gesture and feeds it to the launcher. A
 * caller fills a BotView, starting with ViewOf for the forces and scales and Targets for the
 * positions, then asks AimOrForward for a shot and hands it to Play. Aiming works on the floor
 * plane, with world x and z as the two coordinates, and converts an impulse to reference units and
 * then to pixels. The random generator is the one thing that changes between shots, so the same
 * settings and the same series of views give the same shots.
 */
#include "game/Bot/Bot.h"

#include "engine/core/GameObject.h"
#include "engine/core/LayerRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/PointerEventData.h"
#include "game/Launcher/BaseLauncherController.h"
#include "game/Level/PhysicConfig.h"
#include "game/Objects/ObjectCollision.h"
#include "game/Runtime/GameScene.h"
#include "game/Runtime/PhysicsSpawner.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

Bot::Bot(const BotSettings& settings) : _settings(settings), _random(settings.seed) {}

BotView Bot::ViewOf(const PhysicConfig& config, const glm::vec2& referencePerPixel,
                    const glm::vec2& screenSize) {
    BotView view;
    view.dragScale = config.DragScale();
    // The config holds the square of the smallest force, while Aim compares plain impulses, hence
    // the root.
    view.minForce = std::sqrt(config.SqrMinForce());
    view.maxForce = config.MaxForce();
    view.referencePerPixel = referencePerPixel;
    view.screenSize = screenSize;
    return view;
}

bool Bot::Targets(PhysicsSpawner& spawner, std::vector<Engine::GameObject*>& scratch,
                  std::vector<glm::vec3>& out) {
    out.clear();
    scratch.clear();
    spawner.SpawnedObjects(scratch);
    for (Engine::GameObject* object : scratch) {
        if (!object->ActiveInHierarchy() || !spawner.IsToCollide(*object))
            continue;
        const auto* oc = object->GetComponent<ObjectCollision>();
        if (oc != nullptr && !oc->CanBeIgnore())
            out.push_back(object->Transform().Position());
    }
    // Level objects take priority: a single one left keeps collectibles out of the list.
    if (!out.empty())
        return false;
    // `scratch` still holds the objects gathered above, so the second pass needs no new query. The
    // result is true even if this pass finds nothing, and `out` is then empty.
    const int itemLayer = Engine::LayerRegistry::Shared().NameToLayer(GameScene::ItemTriggerLayer);
    for (Engine::GameObject* object : scratch)
        if (object->ActiveInHierarchy() && object->Layer() == itemLayer)
            out.push_back(object->Transform().Position());
    return true;
}

BotShot Bot::AimOrForward(const BotView& view) {
    if (std::optional<BotShot> shot = Aim(view))
        return *shot;
    BotShot shot{view.screenSize * _settings.pressPoint, {}, {}};
    // Dragging down the screen shoots forward. With maxForce 10, dragScale 0.05 and a scale of 1,
    // the release lies 0.8 * 10 / 0.05 = 160 pixels below the press.
    shot.release =
        shot.press - glm::vec2(0.0f, 0.8f * view.maxForce / view.dragScale) / view.referencePerPixel;
    return shot;
}

std::optional<BotShot> Bot::Aim(const BotView& view) {
    // Leaving here draws no random numbers, so a forward shot does not advance the seeded
    // sequence.
    if (view.targets.empty() || view.dragScale <= 0.0f)
        return std::nullopt;
    const glm::vec2 ball(view.ball.x, view.ball.z);
    std::size_t nearest = 0;
    float nearestDistance = INFINITY;
    for (std::size_t i = 0; i < view.targets.size(); ++i) {
        const float d = glm::distance(ball, glm::vec2(view.targets[i].x, view.targets[i].z));
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = i;
        }
    }
    // Draw every number whatever the branch, so one seed always consumes the same sequence.
    const bool takeNearest = _random.Value() < _settings.nearestTargetChance;
    const int any = _random.Range(0, static_cast<int>(view.targets.size()));
    const float turn = glm::radians(_random.Range(-_settings.angleSpread, _settings.angleSpread));
    const float forceNoise = _random.Range(-_settings.forceSpread, _settings.forceSpread);

    // For collectibles the sweep replaces both random picks, though their numbers have been drawn
    // already.
    const std::size_t pick = view.collectibles ? BestSweep(view)
                             : takeNearest     ? nearest
                                               : static_cast<std::size_t>(any);
    const glm::vec3 target = view.targets[pick];
    glm::vec2 direction(target.x - ball.x, target.z - ball.y);
    const float distance = glm::length(direction);
    // A target right on the ball has no direction, and dividing by its length would give NaN;
    // straight ahead along z is used instead.
    direction = distance > 1e-4f ? direction / distance : glm::vec2(0.0f, 1.0f);
    const float c = std::cos(turn);
    const float s = std::sin(turn);
    direction = {direction.x * c - direction.y * s, direction.x * s + direction.y * c};

    // By default a target 5 m away gets 0.7 + 0.03 * 5 = 0.85 of the largest impulse, and noise of
    // +0.1 makes that 0.935. From 10 m on the share is full before noise.
    float share = _settings.minForceShare + _settings.forceShareByMeter * distance;
    share = std::clamp(share * (1.0f + forceNoise), 0.0f, 1.0f);
    // The floor sits 5% above the smallest launching impulse, so a weak share or rounding does not
    // fall below it.
    const float impulse = std::max(view.minForce * 1.05f, share * view.maxForce);

    // The ball flies opposite to the drag: drag back from the target, in reference units, then
    // in pixels.
    const glm::vec2 dragReference = -direction * (impulse / view.dragScale);
    const glm::vec2 dragPixels = dragReference / view.referencePerPixel;
    BotShot shot;
    shot.press = _settings.pressPoint * view.screenSize;
    shot.release = shot.press + dragPixels;
    shot.target = target;
    return shot;
}

std::size_t Bot::BestSweep(const BotView& view) {
    constexpr float Reach = 0.6f;  // m: a collectible this close to the ball's line is taken
    const glm::vec2 ball(view.ball.x, view.ball.z);
    std::size_t best = 0;
    // Starting at -1 lets the first usable line win even against a count of zero. If every target
    // lies on the ball, index 0 is returned, so the list must not be empty.
    int bestCount = -1;
    float bestLength = 0.0f;
    for (std::size_t i = 0; i < view.targets.size(); ++i) {
        const glm::vec2 to = glm::vec2(view.targets[i].x, view.targets[i].z) - ball;
        const float length = glm::length(to);
        if (length < 1e-4f)
            continue;
        const glm::vec2 along = to / length;
        int count = 0;
        for (const glm::vec3& other : view.targets) {
            const glm::vec2 o = glm::vec2(other.x, other.z) - ball;
            // `along` has length 1, so the dot product is the distance down the line and the cross
            // product the distance to its side. Aiming along (0, 1), a collectible at (0.5, 4)
            // gives 4 and 0.5 and counts; one at (0.5, -4) is behind the ball. Nothing limits the
            // far end, so those beyond the aimed one count too.
            const float t = glm::dot(o, along);
            if (t > 0.0f && std::abs(o.x * along.y - o.y * along.x) <= Reach)
                ++count;
        }
        // Of the lines that take as many, the one aimed furthest, so the shot is strong enough.
        if (count > bestCount || (count == bestCount && length > bestLength)) {
            best = i;
            bestCount = count;
            bestLength = length;
        }
    }
    return best;
}

void Bot::Play(const BotShot& shot, BaseLauncherController& launcher) const {
    Play(shot, launcher, _settings.dragEvents);
}

void Bot::Play(const BotShot& shot, BaseLauncherController& launcher, int dragEvents) {
    Engine::PointerEventData pointer(shot.press);
    launcher.OnPointerDown(pointer);
    // At least one drag is sent, or the pointer would still be at the press point when lifted.
    // Four moves stop at 0.25, 0.5, 0.75 and 1 of the way, the last at the release point.
    const int moves = std::max(1, dragEvents);
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        pointer.MoveTo(shot.press + (shot.release - shot.press) * t);
        launcher.OnDrag(pointer);
    }
    launcher.OnEndDrag(pointer);
}
