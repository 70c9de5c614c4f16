#pragma once

#include "engine/core/Log.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// Entries described once each under a unique name, kept in registration order: the shape of the
// game's tables of views, displays and level-object behaviours. `Key` is the entry's member that
// holds its name (a std::string_view). The registry names its entries `kind` in its log lines
// and refuses, besides an empty or taken name, an entry `complete` rejects (`needs` says why).
template <typename Entry, auto Key>
class Registry {
public:
    using Complete = bool (*)(const Entry&);

    Registry(std::string_view kind, std::string_view needs, Complete complete = nullptr)
        : _kind(kind), _needs(needs), _complete(complete) {}

    // Refuses (logged, false) an entry without a name, an incomplete one, or a name taken.
    bool Register(Entry entry) {
        const std::string_view key = entry.*Key;
        if (key.empty() || (_complete != nullptr && !_complete(entry))) {
            Log::ErrorFormat("A {0} needs {1}", _kind, _needs);
            return false;
        }
        if (Find(key) != nullptr) {
            Log::ErrorFormat("The {0} \"{1}\" is registered twice", _kind, key);
            return false;
        }
        _entries.push_back(std::move(entry));
        return true;
    }

    // The entry of that name; null when none has it.
    const Entry* Find(std::string_view key) const {
        auto it = std::find_if(_entries.begin(), _entries.end(),
                               [&](const Entry& entry) { return entry.*Key == key; });
        return it != _entries.end() ? &*it : nullptr;
    }

    // In registration order.
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    std::string_view _kind;
    std::string_view _needs;
    Complete _complete;
    std::vector<Entry> _entries;
};

// The registry `Fill` describes, made on first use and kept for the process: the game's
// built-in tables.
template <typename R, void (*Fill)(R&)>
const R& FilledOnce() {
    static const R registry = [] {
        R filled;
        Fill(filled);
        return filled;
    }();
    return registry;
}

}  // namespace Engine
