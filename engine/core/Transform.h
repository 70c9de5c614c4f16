#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

// Position, rotation and scale of a GameObject relative to its parent, and the parent/children links
// of the hierarchy. Rotations are unit quaternions; Euler angles are in degrees and follow the
// Z-then-X-then-Y convention (rotation = Ry * Rx * Rz), reported in [0, 360). +Z is forward, +Y up,
// +X right. World matrices are cached and recomputed only after a change above or at the transform.
// Inside this class `GameObject` names the accessor; the type is spelt `Engine::GameObject`.
class alignas(64) Transform {
public:
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Engine::GameObject& GameObject() const { return *_gameObject; }

    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // The same for a rotation already of unit length (a physics pose), taken as it is.
    void SetLocalPose(const glm::vec3& position, const glm::quat& unitRotation);

    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // World scale, ignoring any shear that rotated parents with non-uniform scale would add.
    glm::vec3 LossyScale() const;

    const glm::mat4& LocalToWorldMatrix() const {
        if (_dirty)
            UpdateWorld();
        return _localToWorld;
    }
    glm::mat4 WorldToLocalMatrix() const;

    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Local point → world point (position, rotation and scale applied), and back.
    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Local direction → world direction (rotation only), and back.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;

    Transform* Parent() const { return _parent; }
    // Moves the object under `parent` (nullptr: a root of its scene). With keepWorldPosition the
    // world position, rotation and (as far as possible) scale are kept; otherwise the local values
    // are. Refused with an error line when it would make a cycle, cross scenes or touch a destroyed
    // object.
    void SetParent(Transform* parent, bool keepWorldPosition = true);
    Transform& Root();

    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children[index]; }
    // The child with this name; "a/b" walks down the path. nullptr when there is none.
    Transform* Find(std::string_view path) const;
    // True when this transform is `ancestor` or lies under it.
    bool IsChildOf(const Transform& ancestor) const;

    // Rotation of Euler angles in degrees (Z, then X, then Y), and back (each angle in [0, 360)).
    static glm::quat EulerToQuaternion(const glm::vec3& degrees);
    static glm::vec3 QuaternionToEuler(const glm::quat& rotation);

    // Change marks tell whether a world matrix may have changed since some moment without building
    // it. A mark names the moment it is taken; every change of local values or of the parent link
    // stamps the transform with the moment it happened. Marks only grow. The clock is the thread's
    // own, as a hierarchy lives on the one thread that steps its scene: a clock shared by threads
    // that simulate at once loses increments and runs back, and a transform moved after a mark can
    // then read as unchanged.
    static std::uint64_t ChangeMark() { return _changeClock++; }
    // True when this transform or one of its ancestors changed after `mark`. Its world matrix may be
    // the same all the same (values set back); false means it is bit for bit what it was.
    bool ChangedSince(std::uint64_t mark) const {
        for (const Transform* t = this; t != nullptr; t = t->_parent)
            if (t->_changedAt > mark)
                return true;
        return false;
    }
    // The world matrix of a transform with these local values under a parent whose world matrix is
    // `parentToWorld` (nullptr: a root), computed exactly as the cached one is.
    static glm::mat4 ComposeLocalToWorld(const glm::mat4* parentToWorld, const glm::vec3& position,
                                         const glm::quat& rotation, const glm::vec3& scale);

private:
    friend class Engine::GameObject;
    friend class Scene;

    explicit Transform(Engine::GameObject& owner);

    // A change at this transform itself: stamped, and its world matrices and its descendants' rebuilt
    // when next read.
    void Touch();
    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();
    void AttachTo(Transform* parent);

    // One cache line: what a walk up the chain of change stamps reads, and what setting a pose
    // writes (the physics step does both for every body, every step).
    Transform* _parent = nullptr;
    std::uint64_t _changedAt;  // change mark of its last change of local values or parent
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    mutable bool _dirty = true;

    Engine::GameObject* _gameObject;
    std::vector<Transform*> _children;
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};

    // The moment of the next change mark. Changes are stamped with the mark still to come, so that a
    // change is "after" every mark taken before it and none taken after.
    static inline thread_local std::uint64_t _changeClock = 1;
};

}  // namespace Engine
