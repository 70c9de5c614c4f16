/*
 * Builds tweens for common properties out of a getter, a setter and a target value. The typed
 * helpers go through Between, which remembers the starting value and mixes it with the target;
 * rotations do the same with slerp. Run creates the core and registers it with the owner's
 * TweenHost, which then drives it. The property tweens capture plain pointers, so the target
 * component must exist for as long as its tween is active.
 */
#include "engine/anim/Tweens.h"

#include "engine/anim/TweenHost.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace Engine::Tweens {

namespace {

// The start and apply functions are separate closures, so the starting value sits in shared
// storage: the first writes it and the second reads it on every step. With a linear mix from 2 to
// 10, a share of 0.25 sets 4.
template <typename T, typename Mix>
Tween Between(GameObject& owner, std::function<T()> getter, std::function<void(T)> setter, T to,
              float duration, Mix mix) {
    auto from = std::make_shared<T>();
    return Run(
        owner, duration, [from, getter] { *from = getter(); },
        [from, setter, to, mix](float t) { setter(mix(*from, to, t)); });
}

// Unclamped, so back and elastic easings overshoot as they should.
template <typename T>
T Lerp(const T& a, const T& b, float t) {
    // From 2 to 10, a share of 1.1 gives 10.8.
    return a + (b - a) * t;
}

// Gives Between a plain function for colours, unclamped for the same reason as Lerp.
Engine::Color LerpColor(const Engine::Color& a, const Engine::Color& b, float t) {
    return Engine::Color::LerpUnclamped(a, b, t);
}

}  // namespace

// Adds a TweenHost to the owner if it has none. The host and the returned handle share the core,
// so dropping the handle does not stop the tween.
Tween Run(GameObject& owner, float duration, std::function<void()> start, std::function<void(float)> apply) {
    auto core = std::make_shared<Detail::TweenCore>(duration, std::move(start), std::move(apply));
    TweenHost::Of(owner).Add(core);
    return Tween(core);
}

Tween Float(GameObject& owner, std::function<float()> getter, std::function<void(float)> setter, float to,
            float duration) {
    return Between<float>(owner, std::move(getter), std::move(setter), to, duration, Lerp<float>);
}

Tween Vector2(GameObject& owner, std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter,
              glm::vec2 to, float duration) {
    return Between<glm::vec2>(owner, std::move(getter), std::move(setter), to, duration, Lerp<glm::vec2>);
}

Tween Vector3(GameObject& owner, std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter,
              glm::vec3 to, float duration) {
    return Between<glm::vec3>(owner, std::move(getter), std::move(setter), to, duration, Lerp<glm::vec3>);
}

Tween ColorTo(GameObject& owner, std::function<Engine::Color()> getter,
              std::function<void(Engine::Color)> setter, Engine::Color to, float duration) {
    return Between<Engine::Color>(owner, std::move(getter), std::move(setter), to, duration, LerpColor);
}

// The tween is hosted by the transform's own object, so destroying that object kills it before the
// captured pointer can be used again by a later update.
Tween Move(Transform& transform, glm::vec3 to, float duration) {
    Transform* t = &transform;
    return Vector3(
        transform.GameObject(), [t] { return t->Position(); }, [t](glm::vec3 v) { t->SetPosition(v); }, to,
        duration);
}

Tween LocalMove(Transform& transform, glm::vec3 to, float duration) {
    Transform* t = &transform;
    return Vector3(
        transform.GameObject(), [t] { return t->LocalPosition(); },
        [t](glm::vec3 v) { t->SetLocalPosition(v); }, to, duration);
}

// Slerp turns at an even rate for an even share, and glm flips one end when needed to take the
// shorter arc. Normalizing removes rounding drift, so the transform receives a unit quaternion.
// The starting rotation is shared between the two closures as in Between.
Tween Rotate(Transform& transform, glm::quat to, float duration) {
    Transform* t = &transform;
    auto from = std::make_shared<glm::quat>();
    return Run(
        transform.GameObject(), duration, [t, from] { *from = t->Rotation(); },
        [t, from, to](float e) { t->SetRotation(glm::normalize(glm::slerp(*from, to, e))); });
}

// Works as Rotate does, but in the parent's space, so a parent that turns meanwhile carries the
// object along.
Tween LocalRotate(Transform& transform, glm::quat to, float duration) {
    Transform* t = &transform;
    auto from = std::make_shared<glm::quat>();
    return Run(
        transform.GameObject(), duration, [t, from] { *from = t->LocalRotation(); },
        [t, from, to](float e) { t->SetLocalRotation(glm::normalize(glm::slerp(*from, to, e))); });
}

Tween Scale(Transform& transform, glm::vec3 to, float duration) {
    Transform* t = &transform;
    return Vector3(
        transform.GameObject(), [t] { return t->LocalScale(); }, [t](glm::vec3 v) { t->SetLocalScale(v); },
        to, duration);
}

Tween Color(UI::Graphic& graphic, Engine::Color to, float duration) {
    UI::Graphic* g = &graphic;
    return ColorTo(
        graphic.GameObject(), [g] { return g->Color(); }, [g](Engine::Color c) { g->SetColor(c); }, to,
        duration);
}

// Reads the colour afresh on each step and replaces only its alpha, so changes made to red, green
// and blue during the fade are kept. A Color tween on the same graphic writes alpha too, and
// whichever runs later in the frame wins.
Tween Fade(UI::Graphic& graphic, float alpha, float duration) {
    UI::Graphic* g = &graphic;
    return Float(
        graphic.GameObject(), [g] { return g->Color().a; },
        [g](float a) {
            Engine::Color c = g->Color();
            c.a = a;
            g->SetColor(c);
        },
        alpha, duration);
}

Tween Fade(UI::CanvasGroup& group, float alpha, float duration) {
    UI::CanvasGroup* g = &group;
    return Float(
        group.GameObject(), [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

// Overshooting curves pass amounts beyond the target to the setter, and beyond the start on the
// way in.
Tween Fill(UI::Image& image, float amount, float duration) {
    UI::Image* i = &image;
    return Float(
        image.GameObject(), [i] { return i->FillAmount(); }, [i](float a) { i->SetFillAmount(a); }, amount,
        duration);
}

Tween AnchoredPosition(UI::RectTransform& rect, glm::vec2 to, float duration) {
    UI::RectTransform* r = &rect;
    return Vector2(
        rect.GameObject(), [r] { return r->AnchoredPosition(); },
        [r](glm::vec2 v) { r->SetAnchoredPosition(v); }, to, duration);
}

Tween Pivot(UI::RectTransform& rect, glm::vec2 to, float duration) {
    UI::RectTransform* r = &rect;
    return Vector2(
        rect.GameObject(), [r] { return r->Pivot(); }, [r](glm::vec2 v) { r->SetPivot(v); }, to, duration);
}

// Packs near into x and far into y, so one tween moves both with the same share and easing. From
// 0.1 and 100 to 1 and 200, a share of 0.5 sets 0.55 and 150.
Tween ClipPlanes(Camera& camera, float nearPlane, float farPlane, float duration) {
    Camera* c = &camera;
    return Vector2(
        camera.GameObject(), [c] { return glm::vec2(c->NearClipPlane(), c->FarClipPlane()); },
        [c](glm::vec2 v) {
            c->SetNearClipPlane(v.x);
            c->SetFarClipPlane(v.y);
        },
        {nearPlane, farPlane}, duration);
}

Tween NearClipPlane(Camera& camera, float to, float duration) {
    Camera* c = &camera;
    return Float(
        camera.GameObject(), [c] { return c->NearClipPlane(); }, [c](float v) { c->SetNearClipPlane(v); }, to,
        duration);
}

Tween FarClipPlane(Camera& camera, float to, float duration) {
    Camera* c = &camera;
    return Float(
        camera.GameObject(), [c] { return c->FarClipPlane(); }, [c](float v) { c->SetFarClipPlane(v); }, to,
        duration);
}

Tween FieldOfView(Camera& camera, float degrees, float duration) {
    Camera* c = &camera;
    return Float(
        camera.GameObject(), [c] { return c->FieldOfView(); }, [c](float v) { c->SetFieldOfView(v); },
        degrees, duration);
}

// An empty sequence has duration 0 and, without a delay, completes on its first update. Fill it
// right after creating it, since entries inserted after completion do not run.
TweenSequence Sequence(GameObject& owner) {
    auto core = std::make_shared<Detail::SequenceCore>();
    TweenHost::Of(owner).Add(core);
    return TweenSequence(core);
}

// Looks the host up instead of calling TweenHost::Of, so an object without tweens does not gain a
// host.
void KillAll(GameObject& owner, bool complete) {
    if (auto* host = owner.GetComponent<TweenHost>(); host != nullptr)
        host->KillAll(complete);
}

}  // namespace Engine::Tweens
