/*
 * Picks the platforms of one level and writes them into the caller's array, from the front, with
 * any bonus in the slot after the regular ones. GetLevelsForDifficulty branches to a fixed
 * playlist, the first-level list or random draws; GetLevelsForIndex walks the sorted catalogue
 * instead. The array is input as well as output: slots not yet overwritten still hold the previous
 * level, and the presence test sees them too. The random draws share one generator, so its state
 * decides what is picked.
 */
#include "game/Catalogue/LevelPools.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <utility>

namespace {

// Keys are drawn from [0, MaxKey]: the whole non-negative range of a 32-bit int but its top.
constexpr int MaxKeyExclusive = 2147483647;

// Compares pointers, not names or group ids: a mirrored copy or another variant counts as a
// different platform. The whole array is searched, including slots left from the previous level.
bool IsPresent(const PlatformArray& pool, const PlatformPtr& platform) {
    return std::find(pool.begin(), pool.end(), platform) != pool.end();
}

// Sorts by a uniformly drawn key per candidate; equal keys keep their order.
void ShuffleWithRandomKeys(std::vector<PlatformPtr>& candidates) {
    std::vector<std::pair<int, PlatformPtr>> keyed;
    keyed.reserve(candidates.size());
    Engine::Random& random = Engine::Random::Shared();
    for (auto& candidate : candidates)
        keyed.emplace_back(random.Range(0, MaxKeyExclusive), std::move(candidate));
    // Only the keys are compared. The sort has to be stable for candidates with equal keys to stay
    // in their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        candidates[i] = std::move(keyed[i].second);
}

// Slots filled..count-1 repeat the first `filled` slots in order (A B -> A B A B A).
void RepeatFill(PlatformArray& pool, int filled, int count) {
    // With nothing to repeat, the array keeps what it held.
    if (filled <= 0)
        return;
    for (int k = 0; filled + k < count; ++k)
        pool[static_cast<std::size_t>(filled + k)] = pool[static_cast<std::size_t>(k)];
}

}  // namespace

// Bounds (3, 5) serve indexes 3, 4 and 5; bounds (3, -1) serve 3 and everything after it.
bool LevelPools::Pool::IsTarget(int difficulty) const {
    const float index = static_cast<float>(difficulty);
    return _levelBounds.x <= index && (_levelBounds.y < 0.0f || index <= _levelBounds.y);
}

LevelPools::LevelPools(std::vector<PlatformPtr> firstDifficulty, std::vector<Pool> pools,
                       std::vector<PlatformPtr> bonus, bool testAll)
    : _firstDifficulty(std::move(firstDifficulty)),
      _pools(std::move(pools)),
      _bonus(std::move(bonus)),
      _testAll(testAll) {}

// Counterpart of RegularCount: 3 platforms per level with a bonus catalogue give length 4, and
// RegularCount turns that 4 back into 3. Both must change together.
std::size_t LevelPools::ArrayLength(int platformsPerLevel) const {
    return static_cast<std::size_t>(std::max(platformsPerLevel, 0)) + (HasBonus() ? 1u : 0u);
}

int LevelPools::RegularCount(const PlatformArray& pool) const {
    const int length = static_cast<int>(pool.size());
    return HasBonus() ? std::max(length - 1, 0) : length;
}

// `count` is the number of regular slots and so also the index of the bonus slot. The index wraps:
// with 3 bonus platforms, bonusIndex 3 gives the first one again.
void LevelPools::PutBonus(PlatformArray& pool, int count, std::size_t bonusIndex) const {
    // An array without its bonus slot (a caller that forgot it) just gets no bonus.
    if (HasBonus() && static_cast<std::size_t>(count) < pool.size())
        pool[static_cast<std::size_t>(count)] = _bonus[bonusIndex % _bonus.size()];
}

void LevelPools::GetLevelsForDifficulty(int difficulty, PlatformArray& pool) {
    const int count = RegularCount(pool);
    if (_testAll)
        ServeTestAll(pool, count);
    else if (difficulty <= 0)
        ServeFirstLevel(difficulty, pool, count);
    else
        ServeLaterLevel(difficulty, pool, count);
}

void LevelPools::ServeTestAll(PlatformArray& pool, int count) {
    // The playlist is built once and then kept, each platform followed by its mirror image. The
    // mirror is a copy, because setting the flag on the shared object would turn the plain entry
    // around as well.
    if (_lds.empty()) {
        for (const PlatformPtr& platform : CatalogueInNameOrder()) {
            auto mirrored = std::make_shared<LevelDefinition>(*platform);
            mirrored->SetInvert(true);
            _lds.push_back(platform);
            _lds.push_back(std::move(mirrored));
        }
    }
    int copied = 0;
    for (; copied < count && static_cast<std::size_t>(_current + copied) < _lds.size(); ++copied)
        pool[static_cast<std::size_t>(copied)] = _lds[static_cast<std::size_t>(_current + copied)];
    // The end of the playlist: what is left is not a whole level, and the array keeps the rest.
    if (copied < count)
        return;
    PutBonus(pool, count, static_cast<std::size_t>(_currentBonus));
    _current += count;
    _currentBonus += 1;
}

// The authored first-level list goes in first, in its own order and without a presence test. Pools
// that serve index 0 then top it up in catalogue order, so nothing here is random.
void LevelPools::ServeFirstLevel(int difficulty, PlatformArray& pool, int count) {
    int filled = 0;
    for (std::size_t i = 0; i < _firstDifficulty.size() && filled < count; ++i)
        pool[static_cast<std::size_t>(filled++)] = _firstDifficulty[i];
    for (const Pool& target : _pools) {
        if (filled >= count)
            break;
        if (!target.IsTarget(0))
            continue;
        for (const PlatformPtr& platform : target.Levels()) {
            if (filled >= count)
                break;
            if (!IsPresent(pool, platform))
                pool[static_cast<std::size_t>(filled++)] = platform;
        }
    }
    if (filled < count) {
        Engine::Log::ErrorFormat("Level missing for difficulty {0}, fill with loop", difficulty);
        RepeatFill(pool, filled, count);
    }
    PutBonus(pool, count, 0);
}

void LevelPools::ServeLaterLevel(int difficulty, PlatformArray& pool, int count) {
    int filled = 0;
    // Each round writes at least one slot or breaks out, so the loop ends. Another grouped pass
    // follows any progress, and the free draw is used only when a pass finds nothing.
    while (filled < count) {
        const int afterPass = GroupedPass(difficulty, pool, filled, count);
        const bool wrote = afterPass > filled;
        filled = afterPass;
        if (filled >= count || wrote)
            continue;
        Engine::Log::ErrorFormat("Level missing for difficulty {0}, shuffle", difficulty);
        const int afterDraw = FreeDraw(pool, filled, count);
        // The free draw applies no filter, so writing nothing means the pools hold no platform at
        // all.
        if (afterDraw == filled) {
            Engine::Log::ErrorFormat("not enough levels at all {0} loop", difficulty);
            RepeatFill(pool, filled, count);
            break;
        }
        filled = afterDraw;
    }
    // The guard also keeps an empty bonus list away from the draw. Drawing the bonus before the
    // regular slots would change which platforms a given generator state yields.
    if (HasBonus())
        PutBonus(
            pool, count,
            static_cast<std::size_t>(Engine::Random::Shared().Range(0, static_cast<int>(_bonus.size()))));
}

// Adds platforms from the pools serving this index that are not yet in the array, and returns the
// new fill count. With 3 slots and candidates of groups 1, 1 and 2, one pass takes two platforms;
// the caller's next pass starts with no groups taken and can use the second variant of group 1.
int LevelPools::GroupedPass(int difficulty, PlatformArray& pool, int filled, int count) const {
    std::vector<PlatformPtr> candidates;
    for (const Pool& target : _pools) {
        if (!target.IsTarget(difficulty))
            continue;
        for (const PlatformPtr& platform : target.Levels())
            if (platform && !IsPresent(pool, platform))
                candidates.push_back(platform);
    }
    ShuffleWithRandomKeys(candidates);
    // Variants of one platform share a group id: at most one of them per pass.
    std::unordered_set<std::int32_t> groupsTaken;
    for (const PlatformPtr& candidate : candidates) {
        if (filled >= count)
            break;
        if (!groupsTaken.insert(candidate->groupId).second)
            continue;
        // The object is shared with the catalogue, so a mirror flag set earlier would otherwise
        // carry over into this level.
        candidate->SetInvert(false);
        pool[static_cast<std::size_t>(filled++)] = candidate;
    }
    return filled;
}

// Last resort before repeating: level bounds, group ids and presence in the array are all ignored,
// so a platform may come back within the same level.
int LevelPools::FreeDraw(PlatformArray& pool, int filled, int count) const {
    std::vector<PlatformPtr> candidates;
    for (const Pool& any : _pools)
        for (const PlatformPtr& platform : any.Levels())
            if (platform)
                candidates.push_back(platform);
    ShuffleWithRandomKeys(candidates);
    for (const PlatformPtr& candidate : candidates) {
        if (filled >= count)
            break;
        candidate->SetInvert(false);
        pool[static_cast<std::size_t>(filled++)] = candidate;
    }
    return filled;
}

void LevelPools::GetLevelsForIndex(int difficulty, PlatformArray& pool) {
    const int count = RegularCount(pool);
    const std::vector<PlatformPtr> ordered = CatalogueInNameOrder();
    int copied = 0;
    // `difficulty` is an entry offset, not a level count: with 6 platforms and 3 slots, 4 gives
    // entries 4 and 5, then 4 again through RepeatFill. Negative values start at entry 0.
    for (std::size_t i = static_cast<std::size_t>(std::max(difficulty, 0));
         i < ordered.size() && copied < count; ++i)
        pool[static_cast<std::size_t>(copied++)] = ordered[i];
    if (copied < count) {
        Engine::Log::ErrorFormat("Level missing for difficulty {0}, fill with loop", difficulty);
        RepeatFill(pool, copied, count);
    }
    PutBonus(pool, count, 0);
}

std::vector<PlatformPtr> LevelPools::CatalogueInNameOrder() const {
    std::vector<PlatformPtr> all;
    // Platforms are told apart by address, so one listed in several pools appears once while two
    // objects with the same name both stay, in the order they were found.
    std::unordered_set<const LevelDefinition*> seen;
    auto add = [&](const PlatformPtr& platform) {
        if (platform && seen.insert(platform.get()).second)
            all.push_back(platform);
    };
    for (const Pool& any : _pools)
        for (const PlatformPtr& platform : any.Levels())
            add(platform);
    for (const PlatformPtr& platform : _firstDifficulty)
        add(platform);
    std::stable_sort(all.begin(), all.end(),
                     [](const PlatformPtr& a, const PlatformPtr& b) { return a->name < b->name; });
    return all;
}
