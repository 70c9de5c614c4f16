#pragma once

#include "rx/Disposable.h"

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace Rx::Detail {

// The list behind subjects and the frame scheduler: targets that are visited in order and
// may be added or removed while a visit is running (a subscriber disposing itself or
// another one, or subscribing more, during OnNext).
//
// - A visit sees the targets present when it started; targets added meanwhile wait for the
//   next visit. A target removed meanwhile is skipped from then on.
// - Removed targets stay alive until the outermost visit ends, so the target that is being
//   called cannot be destroyed under its own feet.
// - Each target's node is its subscription handle. The node holds the target only while it is
//   listed, which breaks the cycle of a target that stores its own handle.
// - A target that throws ends the visit and the list stays consistent: removals made so far
//   are still released, and a terminal DetachEach leaves the list empty.
//
// Single-threaded. ForEach does not allocate; adding allocates the node.
template <class Target>
class SafeList {
public:
    class Node final : public IDisposable {
    public:
        Node(SafeList* owner, std::shared_ptr<Target> target) : _owner(owner), _target(std::move(target)) {}

        void Dispose() override {
            if (!_active)
                return;
            _active = false;
            if (_owner) {
                _owner->Remove(this);
            } else {
                _target.reset();
            }
        }
        bool IsActive() const { return _active; }
        Target& Get() const { return *_target; }

    private:
        friend class SafeList;
        SafeList* _owner;
        std::shared_ptr<Target> _target;
        bool _active = true;
    };

    SafeList() = default;
    SafeList(const SafeList&) = delete;
    SafeList& operator=(const SafeList&) = delete;
    ~SafeList() {
        // Nodes may outlive the list inside handles; cut them loose first, then let targets go.
        auto nodes = std::move(_nodes);
        for (auto& node : _retired)
            nodes.push_back(std::move(node));
        for (auto& node : nodes) {
            node->_owner = nullptr;
            node->_active = false;
        }
        for (auto& node : nodes)
            node->_target.reset();
    }

    std::shared_ptr<Node> Add(std::shared_ptr<Target> target) {
        auto node = std::make_shared<Node>(this, std::move(target));
        _nodes.push_back(node);
        return node;
    }

    // Calls visit(Node&) for every node active at the start and still active when reached.
    // A target that throws ends the visit; the exception goes on to the caller with the list intact.
    template <class Visit>
    void ForEach(Visit&& visit) {
        VisitScope scope(*this);
        const std::size_t count = _nodes.size();
        for (std::size_t i = 0; i < count && i < _nodes.size(); ++i) {
            Node* node = _nodes[i].get();
            if (node->_active)
                visit(*node);
        }
    }

    // The last visit: every node leaves the list before anyone is called, so the list ends empty
    // whatever the targets do meanwhile, throwing included. A target disposed during the visit is
    // skipped; nodes whose target was not reached when one threw are dropped unvisited.
    template <class Visit>
    void DetachEach(Visit&& visit) {
        std::vector<std::shared_ptr<Node>> detached = std::exchange(_nodes, {});
        // Inside another visit the detached targets must outlive it: that visit may be calling one.
        if (_depth > 0)
            _retired.reserve(_retired.size() + detached.size());
        DetachScope scope(*this, detached);
        for (auto& node : detached) {
            if (node->_active)
                visit(*node);
        }
    }

    // Deactivates every node; their targets are released once no visit is running.
    void Clear() {
        for (auto& node : _nodes)
            node->_active = false;
        _dirty = _dirty || !_nodes.empty();
        if (_depth == 0 && _dirty)
            Compact();
    }

    bool Empty() const {
        for (auto& node : _nodes)
            if (node->_active)
                return false;
        return true;
    }
    std::size_t ActiveCount() const {
        std::size_t n = 0;
        for (auto& node : _nodes)
            n += node->_active ? 1 : 0;
        return n;
    }

private:
    // Counts a running visit; the outermost one to end releases what was removed meanwhile.
    class VisitScope {
    public:
        explicit VisitScope(SafeList& list) : _list(list) { ++_list._depth; }
        ~VisitScope() {
            if (--_list._depth == 0 && _list._dirty)
                _list.EndOfVisits();
        }
        VisitScope(const VisitScope&) = delete;
        VisitScope& operator=(const VisitScope&) = delete;

    private:
        SafeList& _list;
    };

    // Ends a DetachEach: the detached nodes are switched off, then released now or, inside
    // another visit, when the outermost one ends.
    class DetachScope {
    public:
        DetachScope(SafeList& list, std::vector<std::shared_ptr<Node>>& nodes) : _list(list), _nodes(nodes) {
            ++_list._depth;
        }
        ~DetachScope() {
            for (auto& node : _nodes)
                node->_active = false;
            if (_list._depth > 1) {
                // Room was reserved before the visit.
                for (auto& node : _nodes)
                    _list._retired.push_back(std::move(node));
                _list._dirty = true;
            } else {
                for (auto& node : _nodes)
                    Drop(*node);
            }
            _nodes.clear();
            if (--_list._depth == 0 && _list._dirty)
                _list.EndOfVisits();
        }
        DetachScope(const DetachScope&) = delete;
        DetachScope& operator=(const DetachScope&) = delete;

    private:
        SafeList& _list;
        std::vector<std::shared_ptr<Node>>& _nodes;
    };

    // Cuts an unlisted node loose and releases its target, which may run destructors that come
    // back into this list.
    static void Drop(Node& node) {
        node._owner = nullptr;
        node._active = false;
        std::shared_ptr<Target> target = std::move(node._target);
        target.reset();
    }

    // Runs when the outermost visit ends with something to release.
    void EndOfVisits() {
        Compact();
        while (!_retired.empty()) {
            auto retired = std::exchange(_retired, {});
            for (auto& node : retired)
                Drop(*node);
        }
    }

    void Remove(Node* node) {
        if (_depth > 0) {
            _dirty = true;
            return;
        }
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            if (_nodes[i].get() != node)
                continue;
            Release(i);
            return;
        }
    }

    // Takes node i out, then releases its target: releasing runs destructors that may come
    // back into this list, which is consistent by then.
    void Release(std::size_t i) {
        std::shared_ptr<Node> node = std::move(_nodes[i]);
        _nodes.erase(_nodes.begin() + static_cast<std::ptrdiff_t>(i));
        Drop(*node);
    }

    void Compact() {
        if (_compacting)
            return;
        _compacting = true;
        _dirty = false;
        for (std::size_t i = 0; i < _nodes.size();) {
            if (_nodes[i]->_active) {
                ++i;
                continue;
            }
            Release(i);
            // Released targets may have re-entered and changed the list: rescan from the start.
            i = 0;
        }
        _compacting = false;
    }

    std::vector<std::shared_ptr<Node>> _nodes;
    // Detached during a nested visit, released when the outermost one ends (they set _dirty).
    std::vector<std::shared_ptr<Node>> _retired;
    int _depth = 0;
    bool _dirty = false;
    bool _compacting = false;
};

}  // namespace Rx::Detail
