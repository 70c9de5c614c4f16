/*
 * Pairs a level with the facts of one start of it, as a plain value whose setters check nothing.
 * The level shortcuts read through to the stored level, so they follow each SetLevel.
 */
#pragma once

#include "framework/Common/LevelDesign/Level.h"

#include <cstdint>
#include <string>

namespace Common::LevelDesign {

// The record of a started level, copied by value through every level stream.
class LevelStartData {
public:
    LevelStartData() = default;
    // Explicit, so a bare level never turns silently into a record with zero tries.
    explicit LevelStartData(::Common::LevelDesign::Level level, std::int32_t nbTry = 0, bool hasTuto = false,
                            std::int32_t score = 0)
        : _level(level), _nbTry(nbTry), _hasTuto(hasTuto), _score(score) {}

    // The type is spelled out in full because this method hides the name Level inside the class.
    const ::Common::LevelDesign::Level& Level() const { return _level; }
    void SetLevel(const ::Common::LevelDesign::Level& level) { _level = level; }
    // Level starts since the last normal level was won.
    std::int32_t NbTry() const { return _nbTry; }
    void SetNbTry(std::int32_t nbTry) { _nbTry = nbTry; }
    bool HasTuto() const { return _hasTuto; }
    void SetHasTuto(bool hasTuto) { _hasTuto = hasTuto; }
    std::int32_t Score() const { return _score; }
    void SetScore(std::int32_t score) { _score = score; }

    std::int32_t LevelId() const { return _level.seed; }
    std::int32_t LevelIndex() const { return _level.levelIndex; }
    std::int32_t DifficultyIndex() const { return _level.difficultyIndex; }
    ::Common::LevelDesign::Level::LatticeType LatticeType() const { return _level.latticeType; }

    std::string ToString() const { return _level.ToString(); }

    // All four fields count: the same level with tries 1 and 2 compares unequal.
    friend bool operator==(const LevelStartData&, const LevelStartData&) = default;

private:
    ::Common::LevelDesign::Level _level;
    std::int32_t _nbTry = 0;
    bool _hasTuto = false;
    std::int32_t _score = 0;
};

}  // namespace Common::LevelDesign
