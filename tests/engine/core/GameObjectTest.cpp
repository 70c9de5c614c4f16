/*
 * Checks how components are found by type on one object and below it, and how an object takes
 * layers and tags. The fixture builds a small tree in a live scene: a root, an inactive child
 * created first, and an active branch two levels deep. The lookups run against that tree and later
 * destroy parts of it, so the order of the calls within a test matters.
 */
#include "engine/core/Scene.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::ComponentT;
using Engine::GameObject;
using Engine::Scene;

class Shape : public ComponentT<Shape> {};
class Box : public Shape {
public:
    // ComponentT is given Shape as its type here, so Box supplies a copy that is a full Box.
    std::unique_ptr<Engine::Component> Clone() const override { return std::make_unique<Box>(*this); }
};
class Tint : public ComponentT<Tint> {};

class Lookup : public testing::Test {
protected:
    Lookup() {
        root.AddComponent<Tint>();
        sleeping.AddComponent<Box>();
        sleeping.SetActive(false);
        awakeBox = &deep.AddComponent<Box>();
        plainShape = &deep.AddComponent<Shape>();
    }
    Scene scene;
    // Members initialise in the order written, so the scene must precede its objects and a parent
    // its child.
    GameObject& root = scene.CreateGameObject("root");
    GameObject& sleeping = scene.CreateGameObject("sleeping", &root.Transform());
    GameObject& middle = scene.CreateGameObject("middle", &root.Transform());
    GameObject& deep = scene.CreateGameObject("deep", &middle.Transform());
    Box* awakeBox = nullptr;
    Shape* plainShape = nullptr;
};

TEST_F(Lookup, FindsByTypeIncludingDerivedTypes) {
    EXPECT_EQ(deep.GetComponent<Shape>(), awakeBox);  // first match in attach order
    EXPECT_EQ(deep.GetComponent<Tint>(), nullptr);
    EXPECT_EQ(awakeBox->GetComponent<Shape>(), awakeBox);
    // The leftover null must be gone afterwards: GetComponents replaces the contents of the vector
    // instead of appending.
    std::vector<Shape*> shapes{nullptr};
    deep.GetComponents(shapes);
    EXPECT_EQ(shapes, (std::vector<Shape*>{awakeBox, plainShape}));
}

TEST_F(Lookup, SearchesChildrenDepthFirstSkippingInactiveUnlessAsked) {
    EXPECT_NE(root.GetComponentInChildren<Tint>(), nullptr);  // self included
    EXPECT_EQ(root.GetComponentInChildren<Box>(), awakeBox);
    EXPECT_EQ(root.GetComponentInChildren<Box>(true), sleeping.GetComponent<Box>());
    // The search does not exempt its starting object, so a Box on an inactive start is missed.
    EXPECT_EQ(sleeping.GetComponentInChildren<Box>(), nullptr);

    std::vector<Box*> boxes;
    root.GetComponentsInChildren(boxes, true);
    EXPECT_EQ(boxes.size(), 2u);
    root.GetComponentsInChildren(boxes);
    EXPECT_EQ(boxes, (std::vector<Box*>{awakeBox}));

    // Lookups ignore a destroyed component before any flush. Destroying middle then takes deep and
    // its plain Shape out of reach too.
    Engine::Destroy(*awakeBox);
    EXPECT_EQ(root.GetComponentInChildren<Box>(), nullptr);
    Engine::Destroy(middle);
    EXPECT_EQ(root.GetComponentInChildren<Shape>(), nullptr);
}

TEST(GameObjectTraits, LayerAndTag) {
    Testing::LogCapture log;
    Scene scene;
    GameObject& a = scene.CreateGameObject("a");
    EXPECT_EQ(a.Layer(), 0);
    EXPECT_TRUE(a.CompareTag("Untagged"));
    a.SetLayer(31);
    // Both 32 and -1 lie outside 0 to 31; each logs one warning and leaves the layer at 31.
    a.SetLayer(32);
    a.SetLayer(-1);
    EXPECT_EQ(a.Layer(), 31);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 2);
    a.SetTag("Respawn");
    EXPECT_TRUE(a.CompareTag("Respawn"));
    EXPECT_FALSE(a.CompareTag("respawn"));
}

}  // namespace
