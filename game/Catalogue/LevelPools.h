#pragma once

#include "game/Level/LevelDefinition.h"

#include <glm/vec2.hpp>

#include <cstddef>
#include <memory>
#include <vector>

// One authored platform, shared: the catalogue tells platforms apart by identity, and the level
// runtime plays the very objects the catalogue hands out.
using PlatformPtr = std::shared_ptr<LevelDefinition>;
// The platforms of one level in play order; an empty entry is skipped by the runtime.
using PlatformArray = std::vector<PlatformPtr>;

// The authored catalogue of platforms and the rule that picks the platforms of each level.
//
// The caller owns the array it fills and passes the same one level after level (a new one only
// when the number of platforms per level changes): the normal selection reads what the previous
// level left in it so as not to play the same platforms twice in a row. The regular slots come
// first; when the catalogue has bonus platforms the array has one more slot, the last, for the
// bonus. Neither selection fails: short of platforms, they log why and repeat what they found.
class LevelPools {
public:
    // A group of platforms serving a range of level indexes.
    class Pool {
    public:
        Pool() = default;
        // bounds.x is the first level index served, bounds.y the last; a negative y has no end.
        Pool(std::vector<PlatformPtr> levels, glm::vec2 levelBounds)
            : _levels(std::move(levels)), _levelBounds(levelBounds) {}

        const std::vector<PlatformPtr>& Levels() const { return _levels; }
        glm::vec2 LevelBounds() const { return _levelBounds; }
        // x <= difficulty and (y < 0 or difficulty <= y), compared as floats.
        bool IsTarget(int difficulty) const;

    private:
        std::vector<PlatformPtr> _levels;
        glm::vec2 _levelBounds{0.0f, -1.0f};
    };

    LevelPools() = default;
    LevelPools(std::vector<PlatformPtr> firstDifficulty, std::vector<Pool> pools,
               std::vector<PlatformPtr> bonus, bool testAll = false);

    // The normal selection for level index `difficulty`.
    void GetLevelsForDifficulty(int difficulty, PlatformArray& pool);
    // The catalogue in name order, from entry `difficulty` on (debug levels).
    void GetLevelsForIndex(int difficulty, PlatformArray& pool);

    bool HasBonus() const { return !_bonus.empty(); }
    // Length of the array a level of `platformsPerLevel` regular platforms needs.
    std::size_t ArrayLength(int platformsPerLevel) const;

    const std::vector<PlatformPtr>& FirstDifficulty() const { return _firstDifficulty; }
    const std::vector<Pool>& Pools() const { return _pools; }
    const std::vector<PlatformPtr>& Bonus() const { return _bonus; }
    bool TestAll() const { return _testAll; }

    // Test-all mode: next position in Lds, levels served so far, and the whole playlist.
    int Current() const { return _current; }
    int CurrentBonus() const { return _currentBonus; }
    const std::vector<PlatformPtr>& Lds() const { return _lds; }

private:
    void ServeTestAll(PlatformArray& pool, int count);
    void ServeFirstLevel(int difficulty, PlatformArray& pool, int count);
    void ServeLaterLevel(int difficulty, PlatformArray& pool, int count);
    int GroupedPass(int difficulty, PlatformArray& pool, int filled, int count) const;
    int FreeDraw(PlatformArray& pool, int filled, int count) const;
    // Every platform of the pools, then of the first level, once each, sorted by name.
    std::vector<PlatformPtr> CatalogueInNameOrder() const;
    int RegularCount(const PlatformArray& pool) const;
    void PutBonus(PlatformArray& pool, int count, std::size_t bonusIndex) const;

    std::vector<PlatformPtr> _firstDifficulty;
    std::vector<Pool> _pools;
    std::vector<PlatformPtr> _bonus;
    bool _testAll = false;

    int _current = 0;
    int _currentBonus = 0;
    std::vector<PlatformPtr> _lds;
};
