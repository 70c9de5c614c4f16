#include "RuntimeFixture.h"

#include "engine/physics/Collision.h"
#include "game/Level/ColliderData.h"
#include "game/Level/CollisionData.h"
#include "game/Objects/ExplosionBehaviour.h"
#include "game/Objects/ExplosionPool.h"

namespace {

using namespace RuntimeTesting;

// The runtime's handlers driven as the level objects call them during a step, on a platform of
// objects far enough apart that the physics adds no contact of its own.
class ContactBookkeepingTest : public RuntimeFixture {
protected:
    void LoadObjects(const std::vector<std::pair<std::string, glm::vec3>>& objects,
                     const std::vector<std::pair<std::string, glm::vec3>>& parts = {}) {
        auto platform = SquarePlatform();
        for (const auto& [name, position] : objects)
            platform->objects.push_back(Place(name, position));
        for (const auto& [name, position] : parts)
            platform->parts.push_back(Place(name, position));
        Load({platform});
        std::vector<Engine::GameObject*> all;
        Spawner().SpawnedObjects(all);
        spawned = all;
    }
    std::vector<Engine::GameObject*> spawned;
};

TEST_F(ContactBookkeepingTest, ChainOfPairsRecordedInOneStepSpreadsWhateverTheirOrder) {
    for (bool chainEndFirst : {false, true}) {
        LoadObjects({{"Box", {-6, 0.5f, 0}}, {"Box", {0, 0.5f, 0}}, {"Box", {6, 0.5f, 0}}});
        Engine::GameObject* a = spawned[0];
        Engine::GameObject* b = spawned[1];
        Engine::GameObject* c = spawned[2];
        Shoot({8.5f, 0.0f});  // away from the objects: only the step counter matters
        Frames(3);
        BallTouches(a);
        Frame();
        ASSERT_NE(Spawner().FindCollided(*a), nullptr);
        // In the next step a (touched) reports its lasting contact with b, and b (untouched) the
        // beginning of a contact with c.
        if (chainEndFirst) {
            Begin(b, *c);
            Oc(a).OnCollisionStay(Naming(*b));
        } else {
            Oc(a).OnCollisionStay(Naming(*b));
            Begin(b, *c);
        }
        const int step = Spawner().SimulationStep();
        Frame();
        EXPECT_EQ(TouchStep(b), step) << chainEndFirst;
        EXPECT_EQ(TouchStep(c), step) << chainEndFirst;
        EXPECT_EQ(Spawner().FindCollided(*b)->Score(), 1);
        EXPECT_EQ(Spawner().FindCollided(*c)->Score(), 1);
    }
}

TEST_F(ContactBookkeepingTest, PairsBetweenUntouchedObjectsOrTouchedObjectsSpreadNothing) {
    LoadObjects({{"Box", {-6, 0.5f, 0}}, {"Box", {0, 0.5f, 0}}, {"Box", {6, 0.5f, 0}}});
    Begin(spawned[0], *spawned[1]);
    Frame();
    EXPECT_EQ(Spawner().CollidedCount(), 0u);
    BallTouches(spawned[0]);
    BallTouches(spawned[1]);
    Oc(spawned[0]).OnCollisionStay(Naming(*spawned[1]));
    Frame();
    EXPECT_EQ(Spawner().CollidedCount(), 2u);
    EXPECT_TRUE(Spawner().IsToCollide(*spawned[2]));
}

TEST_F(ContactBookkeepingTest, APieceOnTheObjectLayerThatIsNotALevelObjectCannotBeTouched) {
    LoadObjects({{"Box", {-6, 0.5f, 0}}}, {{"IceBox", {6, 0.5f, 0}}});
    ASSERT_EQ(spawned.size(), 2u);
    BallTouches(spawned[0]);
    Oc(spawned[0]).OnCollisionStay(Naming(*spawned[1]));
    Frame();  // must not hang on the pair it cannot resolve
    EXPECT_EQ(Spawner().CollidedCount(), 1u);
    EXPECT_TRUE(Spawner().IsSpawned(*spawned[1]));
}

TEST_F(ContactBookkeepingTest, HandlersFollowTheUntouchedTouchedAndRemovedStates) {
    LoadObjects({{"Box", {0, 0.5f, 0}}});
    ObjectCollision& oc = Oc(spawned[0]);
    EXPECT_TRUE(oc.HasCollisionHandler());
    EXPECT_TRUE(oc.HasExitHandler());
    EXPECT_FALSE(oc.HasStayHandler());
    EXPECT_TRUE(oc.HasLeaveHandler());
    EXPECT_TRUE(oc.HasExplodeHandler());

    BallTouches(spawned[0]);
    EXPECT_FALSE(oc.HasCollisionHandler());
    EXPECT_FALSE(oc.HasExitHandler());
    EXPECT_TRUE(oc.HasStayHandler());
    EXPECT_TRUE(oc.HasLeaveHandler());
    EXPECT_TRUE(oc.HasExplodeHandler());

    Shoot({8.5f, 0.0f});
    FramesUntil([&] { return !Spawner().IsSpawned(*spawned[0]); }, 100);
    EXPECT_FALSE(oc.HasCollisionHandler() || oc.HasExitHandler() || oc.HasStayHandler() ||
                 oc.HasLeaveHandler() || oc.HasExplodeHandler());
}

TEST_F(ContactBookkeepingTest, LeavingThePlayAreaReplacesPendingPointsByAnImmediateRemoval) {
    LoadObjects({{"Box", {-6, 0.5f, 0}}, {"Box", {6, 0.5f, 0}}});
    Shoot({8.5f, 0.0f});
    Frames(10);
    BallTouches(spawned[0]);  // worth 2, removed 30 steps on
    Frames(2);
    const int now = Spawner().SimulationStep();
    Oc(spawned[0]).OnTriggerExit(*game->RespawnVolume().GetComponent<Engine::BoxCollider>());
    const DestroyInfo* replaced = Spawner().FindCollided(*spawned[0]);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->Score(), 0);
    EXPECT_EQ(replaced->PoufEffectStep(), now);
    EXPECT_EQ(replaced->DestroyStep(), now + 5);

    // An untouched object that leaves goes the same way, without points.
    Spawner().Leave(Oc(spawned[1]));
    EXPECT_EQ(Spawner().FindCollided(*spawned[1])->Score(), 0);

    const std::size_t poufsBefore = game->PoufEffect().Emissions().size();
    Frame();
    EXPECT_EQ(game->PoufEffect().Emissions().size(), poufsBefore + 2);
    Frames(6);
    EXPECT_FALSE(Spawner().IsSpawned(*spawned[0]));
    EXPECT_FALSE(Spawner().IsSpawned(*spawned[1]));
    EXPECT_EQ(flow->Count("ScoreTmp"), 0);
    EXPECT_TRUE(game->Gain1Effect().Emissions().empty() && game->Gain2Effect().Emissions().empty());
}

TEST_F(ContactBookkeepingTest, ExplosiveKindsExplodeOnlyWhenTheirRulesSay) {
    struct Case {
        const char* name;
        const char* templateName;
        bool byBall;  // else touched by a touched neighbour
        bool explodes;
    };
    const Case cases[] = {
        {"explosive by the ball", "Barrel", true, true}, {"explosive by an object", "Barrel", false, true},
        {"player-only by the ball", "Mine", true, true}, {"player-only by an object", "Mine", false, false},
        {"default by the ball", "Box", true, false},
    };
    for (const Case& c : cases) {
        LoadObjects({{c.templateName, {0, 0.5f, 0}}, {"Box", {-6, 0.5f, 0}}});
        Engine::GameObject* target = spawned[0];
        if (c.byBall) {
            BallTouches(target);
        } else {
            BallTouches(spawned[1]);
            Frame();
            Oc(spawned[1]).OnCollisionStay(Naming(*target));
        }
        Frame();
        ASSERT_NE(Spawner().FindCollided(*target), nullptr) << c.name;
        EXPECT_EQ(Spawner().FindCollided(*target)->Score(), c.byBall ? 2 : 1) << c.name;
        EXPECT_EQ(game->Explosions().Count(), c.explodes ? 1u : 0u) << c.name;
        // Set once its explosion is queued (and always for a plain object); a player-only object
        // touched by another keeps it unset, yet no longer hears contact begins.
        EXPECT_EQ(Oc(target).canExplode, c.explodes || std::string(c.templateName) == "Box") << c.name;
        // Touched once, it never explodes again, even when the ball hits it afterwards.
        BallTouches(target);
        Frame();
        EXPECT_LE(game->Explosions().Count(), 1u) << c.name;
    }
}

TEST_F(ContactBookkeepingTest, AnExplosionGrowsTouchesPushesAndChainsThenGoesBackToThePool) {
    // Far enough apart not to touch, close enough for the sphere (radius up to 2.5).
    LoadObjects({{"Barrel", {0, 0.5f, 0}},
                 {"Box", {1.8f, 0.5f, 0}},
                 {"Mine", {-1.8f, 0.5f, 0}},
                 {"Barrel", {0, 0.5f, 2.0f}},
                 {"Box", {7, 0.5f, 0}}});
    Engine::GameObject* box = spawned[1];
    Engine::GameObject* mine = spawned[2];
    Engine::GameObject* second = spawned[3];
    Engine::GameObject* far = spawned[4];
    Frames(10);  // settle
    Shoot({-8.5f, 0.0f});
    BallTouches(spawned[0]);
    Frame();
    ASSERT_EQ(game->Explosions().Count(), 1u);
    ExplosionBehaviour& sphere = game->Explosions().At(0);
    EXPECT_EQ(sphere.Transform().Parent(), &Spawner().Transform());
    EXPECT_EQ(sphere.Timing(), 0);

    std::size_t peak = 0;
    for (int i = 0; i < 10; ++i) {
        Frame();
        peak = std::max(peak, game->Explosions().Count());
    }
    EXPECT_EQ(Spawner().FindCollided(*box)->Score(), 1);
    EXPECT_EQ(Spawner().FindCollided(*mine)->Score(), 1);
    EXPECT_EQ(Spawner().FindCollided(*second)->Score(), 1);
    EXPECT_TRUE(Spawner().IsToCollide(*far));
    EXPECT_GT(box->Transform().Position().x, 1.9f);  // pushed away from the centre
    EXPECT_LT(mine->Transform().Position().x, -1.9f);
    for (int i = 0; i < 15; ++i) {
        Frame();
        peak = std::max(peak, game->Explosions().Count());
    }
    // The second barrel made a second sphere, the mine none; each lives its steps and goes back.
    EXPECT_EQ(peak, 2u);
    EXPECT_EQ(game->Explosions().Count(), 0u);
}

TEST_F(ContactBookkeepingTest, AnExplosionSphereHasARadiusForTenStepsAndGoesAtTheEleventh) {
    LoadObjects({{"Barrel", {0, 0.5f, 0}}});
    BallTouches(spawned[0]);
    Frame();
    ASSERT_EQ(game->Explosions().Count(), 1u);
    ExplosionBehaviour* sphere = &game->Explosions().At(0);
    std::vector<float> radii;
    for (int step = 1; step <= 10; ++step) {
        Frame();
        ASSERT_EQ(game->Explosions().Count(), 1u) << step;
        radii.push_back(sphere->Collider()->Radius());
    }
    EXPECT_FLOAT_EQ(radii.front(), 0.25f);
    EXPECT_FLOAT_EQ(radii.back(), 2.5f);
    // The visible sphere follows the diameter.
    EXPECT_EQ(sphere->Transform().Find("Visual")->LocalScale(), glm::vec3(5.0f));
    Frame();
    EXPECT_EQ(game->Explosions().Count(), 0u);
}

}  // namespace
