#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace Engine {
class GameObject;
}

// A map from objects to values for the per-step book-keeping of the level runtime: no allocation
// once created with its capacity (it grows past it, allocating, rather than fail), lookups by
// open addressing, and iteration in a deterministic order that depends only on the sequence of
// inserts and erases, never on object addresses: the entries are dense, in insertion order,
// and an erase moves the last entry into the hole.
template <typename V>
class ObjectMap {
public:
    using Key = const Engine::GameObject*;
    struct Entry {
        Key key;
        V value;
    };

    explicit ObjectMap(std::size_t capacity = 16) { Reserve(capacity); }

    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    std::size_t Capacity() const { return _entries.capacity(); }

    bool Contains(Key key) const { return FindSlot(key) >= 0; }
    V* Find(Key key) {
        const std::ptrdiff_t slot = FindSlot(key);
        return slot >= 0 ? &_entries[static_cast<std::size_t>(_slots[static_cast<std::size_t>(slot)])].value
                         : nullptr;
    }
    const V* Find(Key key) const { return const_cast<ObjectMap*>(this)->Find(key); }

    // Adds or replaces; true when the key was new.
    bool Set(Key key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return false;
        }
        if ((_entries.size() + 1) * 2 > _slots.size())
            Reserve(_entries.size() * 2 + 1);
        _entries.push_back({key, std::move(value)});
        _slots[static_cast<std::size_t>(FreeSlotFor(key))] = static_cast<std::int32_t>(_entries.size() - 1);
        return true;
    }

    bool Erase(Key key) {
        std::ptrdiff_t slot = FindSlot(key);
        if (slot < 0)
            return false;
        const auto index = static_cast<std::size_t>(_slots[static_cast<std::size_t>(slot)]);
        RemoveSlot(static_cast<std::size_t>(slot));
        const std::size_t last = _entries.size() - 1;
        if (index != last) {
            // The last entry fills the hole; its slot follows it.
            const std::ptrdiff_t lastSlot = FindSlot(_entries[last].key);
            _slots[static_cast<std::size_t>(lastSlot)] = static_cast<std::int32_t>(index);
            _entries[index] = std::move(_entries[last]);
        }
        _entries.pop_back();
        return true;
    }

    void Clear() {
        _entries.clear();
        std::fill(_slots.begin(), _slots.end(), Empty_);
    }

    // Keeps at least `capacity` entries without allocating.
    void Reserve(std::size_t capacity) {
        std::size_t slotCount = 8;
        while (slotCount < capacity * 2)
            slotCount *= 2;
        _entries.reserve(capacity);
        if (slotCount <= _slots.size())
            return;
        _slots.assign(slotCount, Empty_);
        for (std::size_t i = 0; i < _entries.size(); ++i)
            _slots[static_cast<std::size_t>(FreeSlotFor(_entries[i].key))] = static_cast<std::int32_t>(i);
    }

    Entry* begin() { return _entries.data(); }
    Entry* end() { return _entries.data() + _entries.size(); }
    const Entry* begin() const { return _entries.data(); }
    const Entry* end() const { return _entries.data() + _entries.size(); }
    Entry& At(std::size_t index) { return _entries[index]; }
    const Entry& At(std::size_t index) const { return _entries[index]; }

private:
    static constexpr std::int32_t Empty_ = -1;

    std::size_t Home(Key key) const {
        auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(key));
        bits ^= bits >> 33;
        bits *= 0xff51afd7ed558ccdULL;
        bits ^= bits >> 33;
        return static_cast<std::size_t>(bits) & (_slots.size() - 1);
    }
    std::ptrdiff_t FindSlot(Key key) const {
        if (_slots.empty())
            return -1;
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t slot = Home(key);; slot = (slot + 1) & mask) {
            const std::int32_t index = _slots[slot];
            if (index == Empty_)
                return -1;
            if (_entries[static_cast<std::size_t>(index)].key == key)
                return static_cast<std::ptrdiff_t>(slot);
        }
    }
    std::ptrdiff_t FreeSlotFor(Key key) const {
        const std::size_t mask = _slots.size() - 1;
        std::size_t slot = Home(key);
        while (_slots[slot] != Empty_)
            slot = (slot + 1) & mask;
        return static_cast<std::ptrdiff_t>(slot);
    }
    // Backward-shift deletion: later members of the probe run move up so lookups never stop early.
    void RemoveSlot(std::size_t hole) {
        const std::size_t mask = _slots.size() - 1;
        std::size_t slot = hole;
        for (;;) {
            slot = (slot + 1) & mask;
            const std::int32_t index = _slots[slot];
            if (index == Empty_)
                break;
            const std::size_t home = Home(_entries[static_cast<std::size_t>(index)].key);
            // Move it into the hole unless its home lies cyclically in (hole, slot].
            const bool stays = hole <= slot ? (hole < home && home <= slot) : (hole < home || home <= slot);
            if (!stays) {
                _slots[hole] = index;
                hole = slot;
            }
        }
        _slots[hole] = Empty_;
    }

    std::vector<Entry> _entries;
    std::vector<std::int32_t> _slots;
};
