/*
 * Checks that instantiating copies a whole hierarchy from a templates scene into a game scene,
 * with its settings, components and inner references. The fixture wires two linked components on a
 * parent and child, plus one reference to an object elsewhere. Cloning copies the components, lets
 * them remap their pointers through the clone map, and only then wakes the active ones. A shared
 * log of wake-ups shows which copies woke and in what order.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::CloneMap;
using Engine::Component;
using Engine::ComponentT;
using Engine::GameObject;
using Engine::Scene;
using Engine::SceneKind;
using Engine::Transform;

// Holds references inside and outside its hierarchy, and checks at Awake that they were remapped.
class Linker : public ComponentT<Linker> {
public:
    int value = 0;
    Linker* peer = nullptr;  // another Linker, maybe in the same hierarchy
    Engine::GameObject* target = nullptr;
    Engine::Transform* anchor = nullptr;
    // The pointer is copied with the component, so originals and clones all write to the same log.
    std::vector<std::string>* awakeLog = nullptr;

    // A fresh copy still holds the original's pointers. Remap turns those that lead into the
    // copied hierarchy into their counterparts in the clone, and hands back one that leads outside
    // unchanged, as the anchor shows.
    void OnCloned(const CloneMap& map) override {
        peer = map.Remap(peer);
        target = map.Remap(target);
        anchor = map.Remap(anchor);
    }

protected:
    void Awake() override {
        if (awakeLog != nullptr)
            awakeLog->push_back(GameObject().Name() + (peer ? " peer=" + peer->GameObject().Name() : ""));
    }
};

// Something that must not travel into clones.
class Local : public Component {
public:
    // A null result tells the cloning code to leave this component out, while the rest of the
    // object is still copied.
    std::unique_ptr<Component> Clone() const override { return nullptr; }
};

class InstantiateTest : public testing::Test {
protected:
    InstantiateTest()
        : original(templates.CreateGameObject("Crate")),
          lid(templates.CreateGameObject("Lid", &original.Transform())) {
        original.SetLayer(8);
        original.SetTag("Object");
        original.Transform().SetLocalScale({2, 1, 1});
        lid.Transform().SetLocalPosition({0, 1, 0});
        Linker& body = original.AddComponent<Linker>();
        Linker& top = lid.AddComponent<Linker>();
        body.value = 7;
        body.peer = &top;
        body.target = &lid;
        // This target lives in another scene and is not below the Crate, so it is the reference
        // that must survive cloning unchanged.
        body.anchor = &outside.Transform();
        top.peer = &body;
        body.awakeLog = top.awakeLog = &awakes;
        original.AddComponent<Local>();
    }

    std::vector<std::string> awakes;
    // Must be declared before original and lid, which are bound in the constructor to objects
    // created in this scene.
    Scene templates{"templates", SceneKind::Templates};
    Scene scene{"game"};
    GameObject& outside = scene.CreateGameObject("outside");
    GameObject& original;
    GameObject& lid;
};

TEST_F(InstantiateTest, CopiesTheHierarchyAndRemapsInnerReferences) {
    GameObject& clone = scene.Instantiate(original, &outside.Transform(), {5, 0, 0},
                                          Transform::EulerToQuaternion({0, 90, 0}));
    EXPECT_EQ(&clone.Scene(), &scene);
    EXPECT_EQ(clone.Name(), "Crate");
    EXPECT_EQ(clone.Layer(), 8);
    EXPECT_TRUE(clone.CompareTag("Object"));
    EXPECT_EQ(clone.Transform().Parent(), &outside.Transform());
    EXPECT_NEAR(clone.Transform().Position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(clone.Transform().EulerAngles().y, 90.0f, 1e-3f);
    // Instantiate is given a position and a rotation but no scale, so the template's own scale has
    // to come through.
    EXPECT_EQ(clone.Transform().LocalScale(), glm::vec3(2, 1, 1));

    ASSERT_EQ(clone.Transform().ChildCount(), 1u);
    GameObject& cloneLid = clone.Transform().GetChild(0).GameObject();
    EXPECT_EQ(cloneLid.Transform().LocalPosition(), glm::vec3(0, 1, 0));

    Linker* body = clone.GetComponent<Linker>();
    Linker* top = cloneLid.GetComponent<Linker>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_NE(body, original.GetComponent<Linker>());
    EXPECT_EQ(body->value, 7);
    EXPECT_EQ(body->peer, top);
    EXPECT_EQ(top->peer, body);
    EXPECT_EQ(body->target, &cloneLid);
    EXPECT_EQ(body->anchor, &outside.Transform());  // outside the hierarchy: kept
    EXPECT_EQ(clone.GetComponent<Local>(), nullptr);
    // Only the Linker is counted: Local was dropped, and the Transform is not part of this count.
    EXPECT_EQ(clone.ComponentCount(), 1u);

    // The template itself never woke; the clone's components woke once, after the remap.
    EXPECT_EQ(awakes, (std::vector<std::string>{"Crate peer=Lid", "Lid peer=Crate"}));
}

TEST_F(InstantiateTest, InactivePartsStayAsleepAndClonesAreIndependent) {
    // The inactive state is set on the template and travels into the clones, so in each of them
    // the Crate wakes and the Lid does not.
    lid.SetActive(false);
    GameObject& a = scene.Instantiate(original, nullptr);
    GameObject& b = Engine::Instantiate(original, &a.Transform(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    // The peer is named even though the Lid is asleep, because remapping does not depend on the
    // peer being active.
    EXPECT_EQ(awakes, (std::vector<std::string>{"Crate peer=Lid", "Crate peer=Lid"}));
    EXPECT_FALSE(a.Transform().GetChild(0).GameObject().ActiveSelf());
    EXPECT_EQ(b.Transform().Parent(), &a.Transform());
    EXPECT_EQ(a.Transform().LocalScale(), glm::vec3(2, 1, 1));

    a.GetComponent<Linker>()->value = 1;
    EXPECT_EQ(b.GetComponent<Linker>()->value, 7);
    EXPECT_EQ(original.GetComponent<Linker>()->value, 7);

    // Cloning a live clone copies it as it is now.
    GameObject& c = scene.Instantiate(a, nullptr);
    EXPECT_EQ(c.GetComponent<Linker>()->value, 1);
    // By now a holds its own Lid copy and b, which was instantiated under it, so its clone has two
    // children.
    EXPECT_EQ(c.Transform().ChildCount(), 2u);
}

}  // namespace
