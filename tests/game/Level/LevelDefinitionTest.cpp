/*
 * Checks that a level definition keeps its authored positions and works out the mirrored ones on
 * request, and that new definitions and entries start from neutral values.
 */
#include "game/Level/LevelDefinition.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelDefinitionMirror, AMirroredPlatformNegatesOnlyXOfTheBallAndCameraAndFlipsTheSpawnerScale) {
    LevelDefinition level;
    level.spawnPosition = {2, 0.5f, -6};
    level.cameraCenter = {-1, 3, 4};
    EXPECT_FALSE(level.Invert());
    EXPECT_EQ(level.SpawnPositionForPlay(), glm::vec3(2, 0.5f, -6));
    EXPECT_EQ(level.CameraCenterForPlay(), glm::vec3(-1, 3, 4));
    EXPECT_EQ(level.MirrorScale(), glm::vec3(1, 1, 1));

    // A copy, so that the checks at the end can compare it with the level that was never mirrored.
    LevelDefinition mirrored = level;
    mirrored.SetInvert(true);
    // Mirroring turns the x of 2 into -2 and leaves 0.5 and -6 alone.
    EXPECT_EQ(mirrored.SpawnPositionForPlay(), glm::vec3(-2, 0.5f, -6));
    EXPECT_EQ(mirrored.CameraCenterForPlay(), glm::vec3(1, 3, 4));
    EXPECT_EQ(mirrored.MirrorScale(), glm::vec3(-1, 1, 1));
    // The authored values stay as they are; the original is untouched.
    EXPECT_EQ(mirrored.spawnPosition, level.spawnPosition);
    EXPECT_FALSE(level.Invert());
}

TEST(LevelDefinitionDefaults, ANewPlatformHasAUnitPlayAreaAndEntriesAUnitScale) {
    const LevelDefinition level;
    EXPECT_EQ(level.physicAreaSize, glm::vec3(1));
    const ObjectReference entry;
    EXPECT_EQ(entry.scale, glm::vec3(1));
    EXPECT_FALSE(entry.HasTemplate());
    // glm::quat takes w first, so this is the identity rotation.
    EXPECT_EQ(entry.rotation, glm::quat(1, 0, 0, 0));
}

}  // namespace
