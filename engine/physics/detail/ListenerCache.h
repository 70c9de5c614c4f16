#pragma once

#include "engine/physics/detail/BodyStore.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {
class Component;
class GameObject;
class ICollisionListener;
class ITriggerListener;
}  // namespace Engine

namespace Engine::PhysicsDetail {

// Which components of a slot's objects (its collider's, then its body's) listen to contacts, found
// once and kept until some component of the scene joins or leaves an object: a contact then
// costs no walk over components and no cross-cast.
class ListenerCache {
public:
    // More components on an object than this, and its listeners are found by walking it.
    static constexpr std::size_t MemoBits = 32;
    static constexpr std::size_t MemoEntries = 4;

    // Per object, bit i stands for component i. An object whose component count has changed since,
    // or that has more components than bits, has all of them tried.
    struct TargetMemo {
        std::uint32_t collision = 0;
        std::uint32_t trigger = 0;
        std::uint32_t collisionStay = 0;  // of those, the ones that want lasting contacts
        std::uint32_t triggerStay = 0;
        std::size_t count = 0;
    };
    // A component's listener interfaces, when already found (null: found at the call).
    struct KnownListeners {
        ICollisionListener* collision = nullptr;
        ITriggerListener* trigger = nullptr;
    };
    // A listening component as found: where it is (target object, index) and which kinds of event
    // it hears (bit k for kind k: collision, trigger, lasting collision, lasting overlap).
    struct Entry {
        Component* component = nullptr;
        const Engine::GameObject* object = nullptr;  // its object, which listeners usually read too
        KnownListeners listeners;
        std::uint8_t target = 0;
        std::uint8_t index = 0;
        std::uint8_t kinds = 0;
    };
    struct Memo {
        std::uint64_t components = 0;  // the scene's component lists' generation it was found for
        std::uint32_t slotId = 0;      // the registration it was found for
        bool found = false;
        // More listeners than entries (or components than bits): delivered by walking the objects.
        bool overflow = false;
        std::uint8_t entryCount = 0;
        std::array<bool, 4> any{};  // per kind
        // While no component list has changed, the listeners are called straight from here.
        std::array<Entry, MemoEntries> entries{};
        std::array<TargetMemo, 2> targets{};
    };

    // Whether a component's most-derived type implements a listener never changes, nor where the
    // listener lies within it, and most components of an object (renderers, colliders, bodies)
    // implement none. Remembering both per type spares the cross-casts (and their type-name
    // comparisons) on every contact.
    struct Types {
        const std::type_info* type;
        std::ptrdiff_t collision;  // offset of the listener within the component, or -1
        std::ptrdiff_t trigger;
        // Whether the listener is the kind that also hears lasting contacts (ICollisionStayListener,
        // ITriggerStayListener).
        bool collisionStay;
        bool triggerStay;
    };

    ListenerCache(const BodyStore& bodies, std::size_t expectedSlots);

    // The slot's listeners, found again only when its registration or the scene's components
    // changed since they were last found.
    const Memo& Of(int slot) {
        const auto index = static_cast<std::size_t>(slot);
        if (index < _memo.size()) {
            const Memo& memo = _memo[index];
            if (memo.found && memo.slotId == _bodies.Slot(slot).id &&
                memo.components == _bodies.ComponentListGeneration())
                return memo;
        }
        return Find(slot);
    }
    // The slot's memo as it stands, to prefetch; null when there is none yet.
    const Memo* Peek(int slot) const {
        const auto index = static_cast<std::size_t>(slot);
        return index < _memo.size() ? &_memo[index] : nullptr;
    }

    static const Types& TypesOf(const Component& component);
    // The component's listener, or null: the offset found once for its type.
    template <typename Listener>
    static Listener* ListenerOf(Component& component) {
        const Types& types = TypesOf(component);
        const std::ptrdiff_t offset =
            std::is_same_v<Listener, ICollisionListener> ? types.collision : types.trigger;
        if (offset < 0)
            return nullptr;
        return std::launder(reinterpret_cast<Listener*>(reinterpret_cast<char*>(&component) + offset));
    }

private:
    const Memo& Find(int slot);

    const BodyStore& _bodies;
    std::vector<Memo> _memo;
};

}  // namespace Engine::PhysicsDetail
