/*
 * Keeps each transform's local values and hierarchy links, and derives world values from them on
 * demand. Setters end in Touch, which stamps the change and marks the subtree dirty; a later world
 * read runs UpdateWorld, which rebuilds the dirty ancestors first. World setters convert into the
 * parent's space and then go through the local setters. SetParent also keeps the scene's root list
 * and active flags in step with the links.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

float NormalizeDegrees(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
    if (a < 0.0f)
        a += 360.0f;
    // Rounding leaves values a hair under 360 for what is really 0.
    if (a >= 360.0f - 1e-4f)
        a = 0.0f;
    return a;
}

// Divides axis by axis; where the divisor is 0 it returns the dividend unchanged, which avoids
// infinities and NaN.
glm::vec3 SafeDivide(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 r;
    for (int i = 0; i < 3; ++i)
        r[i] = b[i] != 0.0f ? a[i] / b[i] : a[i];
    return r;
}

}  // namespace

// Stamped with the mark still to come, so a new transform counts as changed for every mark taken
// before it existed.
Transform::Transform(Engine::GameObject& owner) : _changedAt(_changeClock), _gameObject(&owner) {}

void Transform::SetLocalPosition(const glm::vec3& position) {
    _localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // Normalizing here keeps the stored rotation at unit length, so repeated multiplication by
    // callers does not let it drift. A zero quaternion has no direction to keep and must not be
    // passed.
    _localRotation = glm::normalize(rotation);
    Touch();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    Touch();
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    _localPosition = position;
    _localRotation = glm::normalize(rotation);
    Touch();
}

// Skips the normalization, so the caller must supply unit length; any other length would distort
// the world matrix.
void Transform::SetLocalPose(const glm::vec3& position, const glm::quat& unitRotation) {
    _localPosition = position;
    _localRotation = unitRotation;
    Touch();
}

glm::vec3 Transform::LocalEulerAngles() const {
    return QuaternionToEuler(_localRotation);
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuaternion(degrees));
}

glm::vec3 Transform::Position() const {
    UpdateWorld();
    // The fourth column of the matrix holds the translation.
    return glm::vec3(_localToWorld[3]);
}

void Transform::SetPosition(const glm::vec3& position) {
    SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return _worldRotation;
}

void Transform::SetRotation(const glm::quat& rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left. With the parent
    // turned 90 degrees about Y, a wanted 120 about Y is stored as 30.
    SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    if (_parent == nullptr) {
        SetLocalPositionAndRotation(position, rotation);
        return;
    }
    SetLocalPositionAndRotation(_parent->InverseTransformPoint(position),
                                glm::inverse(_parent->Rotation()) * rotation);
}

glm::vec3 Transform::EulerAngles() const {
    return QuaternionToEuler(Rotation());
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuaternion(degrees));
}

glm::vec3 Transform::LossyScale() const {
    glm::vec3 scale = _localScale;
    // Multiplies local scales up to the root, axis by axis: 3 under a parent of 2 gives 6. It
    // reads no cached matrix.
    for (const Transform* p = _parent; p != nullptr; p = p->_parent)
        scale *= p->_localScale;
    return scale;
}

// Inverts anew on each call, so keep the result when converting many points. The inverse exists
// only if no scale on the chain has a zero axis.
glm::mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}

glm::vec3 Transform::Forward() const {
    return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Transform::Right() const {
    return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}
glm::vec3 Transform::Up() const {
    return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return Rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(Rotation()) * direction;
}

// All checks come before the first change, so a refused move leaves the links, pose and scene
// lists untouched.
void Transform::SetParent(Transform* parent, bool keepWorldPosition) {
    Engine::GameObject& self = *_gameObject;
    if (parent == _parent)
        return;
    if (self.IsDestroyed()) {
        Log::ErrorFormat("cannot move \"{0}\": it is destroyed", self.Name());
        return;
    }
    if (parent != nullptr) {
        Engine::GameObject& target = parent->GameObject();
        if (&target.Scene() != &self.Scene()) {
            Log::ErrorFormat("cannot move \"{0}\" under \"{1}\": they belong to different scenes",
                             self.Name(), target.Name());
            return;
        }
        // IsChildOf also holds for the transform itself, so this refuses parenting an object to
        // itself too. A cycle would make the walks up the parent links endless.
        if (parent->IsChildOf(*this)) {
            Log::ErrorFormat("cannot move \"{0}\" under \"{1}\": it would become its own ancestor",
                             self.Name(), target.Name());
            return;
        }
        if (target.IsDestroyed()) {
            Log::ErrorFormat("cannot move \"{0}\" under \"{1}\": the parent is destroyed", self.Name(),
                             target.Name());
            return;
        }
    }

    // Read while the old parent is still linked; after the detach these would give values relative
    // to nothing.
    const glm::vec3 worldPosition = Position();
    const glm::quat worldRotation = Rotation();
    const glm::vec3 worldScale = LossyScale();

    // An object is listed either under its parent or among the scene's roots, so it leaves one
    // list before it enters the other.
    if (_parent != nullptr)
        DetachFromParent();
    else
        self.Scene().RemoveRoot(self);
    if (parent != nullptr)
        AttachTo(parent);
    else
        self.Scene().AddRoot(self);

    if (keepWorldPosition) {
        if (parent != nullptr) {
            _localPosition = parent->InverseTransformPoint(worldPosition);
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * worldRotation);
            // Under a parent of world scale 2, a world scale of 6 becomes a local 3. On an axis
            // where the parent's scale is 0, the world value is stored as it is.
            _localScale = SafeDivide(worldScale, parent->LossyScale());
        } else {
            _localPosition = worldPosition;
            _localRotation = worldRotation;
            _localScale = worldScale;
        }
    }
    // The pose fields were written directly, so they are stamped here. RefreshActive comes last
    // because it can run component callbacks, which then see the finished links and pose.
    Touch();
    self.Scene().RefreshActive(self);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent != nullptr)
        t = t->_parent;
    return *t;
}

// Takes the first child of that name that is not destroyed at each step and never backtracks: with
// two children named "a", "a/b" looks only under the first. Inactive objects are found too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->_children) {
            if (!child->_gameObject->IsDestroyed() && child->_gameObject->Name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr)
            return nullptr;
        at = next;
    }
    // An empty path takes no step and finds nothing. A trailing slash is ignored, so "a/" finds
    // the same child as "a".
    return at == this ? nullptr : const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

glm::quat Transform::EulerToQuaternion(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts first, so Z is applied, then X, then Y. QuaternionToEuler depends
    // on this order.
    return qy * qx * qz;
}

glm::vec3 Transform::QuaternionToEuler(const glm::quat& rotation) {
    // For M = Ry * Rx * Rz: M(1,2) = -sin x, M(0,2) / M(2,2) = tan y, M(1,0) / M(1,1) = tan z.
    // glm matrices are indexed [column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y;
    float z;
    // Both arguments of each atan2 below carry a factor cos x, which fades to nothing near 90
    // degrees. The limit switches over about a quarter of a degree before that.
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
        z = 0.0f;
        // Angles (90, 30, 10) come back as (90, 20, 0), which is the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return {NormalizeDegrees(glm::degrees(x)), NormalizeDegrees(glm::degrees(y)),
            NormalizeDegrees(glm::degrees(z))};
}

glm::mat4 Transform::ComposeLocalToWorld(const glm::mat4* parentToWorld, const glm::vec3& position,
                                         const glm::quat& rotation, const glm::vec3& scale) {
    // Scale acts first, then rotation, then translation: a point at x = 1 with scale 2, no
    // rotation and position 5 lands at x = 7.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation);
    local = glm::scale(local, scale);
    return parentToWorld != nullptr ? *parentToWorld * local : local;
}

void Transform::Touch() {
    // Stamped even when already dirty, since MarkDirty may return at once. If mark 5 was just
    // taken, the clock stands at 6 and 6 > 5 reports the change; a mark taken next is 6 and does
    // not. Descendants get no stamp, because ChangedSince walks up to this one.
    _changedAt = _changeClock;
    MarkDirty();
}

void Transform::MarkDirty() {
    // A dirty transform always has dirty descendants, so the walk can stop at one.
    if (_dirty)
        return;
    _dirty = true;
    for (Transform* child : _children)
        child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!_dirty)
        return;
    if (_parent != nullptr) {
        // The parent must be current before its matrix is used. This also keeps the rule MarkDirty
        // relies on: a transform becomes clean only once its ancestors are.
        _parent->UpdateWorld();
        _localToWorld =
            ComposeLocalToWorld(&_parent->_localToWorld, _localPosition, _localRotation, _localScale);
        // Renormalized at each level so that rounding does not grow with depth.
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
    } else {
        _localToWorld = ComposeLocalToWorld(nullptr, _localPosition, _localRotation, _localScale);
        _worldRotation = _localRotation;
    }
    _dirty = false;
}

void Transform::DetachFromParent() {
    if (_parent == nullptr)
        return;
    auto& siblings = _parent->_children;
    // Erasing keeps the order of the remaining siblings, on which GetChild indices and Find
    // depend.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
    Touch();
}

// Appends as the last child. The transform must have no parent at this point, as an old parent's
// child list is not updated here.
void Transform::AttachTo(Transform* parent) {
    _parent = parent;
    parent->_children.push_back(this);
    // Needed even under an already dirty parent: a clean child there would be skipped by later
    // MarkDirty walks and keep a stale matrix.
    Touch();
}

}  // namespace Engine
