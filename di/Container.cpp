/*
 * Stores bindings, creates and injects the objects behind them on request, and disposes those
 * objects at the end. A request goes from an entry point through Find, which searches this
 * container and then its parents, to ObjectOf on the owning container, which returns a stored
 * object or calls Create. A family of containers shares one resolution state, which drives cycle
 * detection and decides whether an error is thrown or logged. Bindings and installers come first.
 * Start then seals the container, validates, creates eager objects and runs Initialize. Dispose
 * ends the container for good.
 */
#include "di/Container.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <functional>

namespace Di {

namespace Detail {

// What a family of containers is creating right now: the chain for error messages and cycle
// detection, and how deep inside container-driven code the current call is.
struct ResolutionState {
    // The provider is null for objects injected without a binding, such as installers. They appear
    // in error messages but cannot close a cycle.
    struct Step {
        const Provider* provider = nullptr;
        std::string name;
    };
    std::vector<Step> chain;
    // Zero means the call comes from outside. Above zero the entry points let errors propagate, so
    // that the object being built fails too. At zero they log the error and return a null, partial
    // or false result.
    int depth = 0;
};

}  // namespace Detail

namespace {

// Restores the depth on exceptions as well. A count left too high would make later outside calls
// throw where they should log.
class DepthGuard {
public:
    explicit DepthGuard(Detail::ResolutionState& state) : _state(state) { ++_state.depth; }
    ~DepthGuard() { --_state.depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;

private:
    Detail::ResolutionState& _state;
};

// Marks a provider as being built, so that asking for it again before it is done is a cycle.
class StepGuard {
public:
    StepGuard(Detail::ResolutionState& state, Detail::Provider* provider, std::string name)
        : _state(state), _provider(provider) {
        if (_provider)
            _provider->resolving = true;
        _state.chain.push_back({provider, std::move(name)});
    }
    // Also runs when creation throws, so a failed provider can be tried again later without being
    // mistaken for a cycle.
    ~StepGuard() {
        if (_provider)
            _provider->resolving = false;
        _state.chain.pop_back();
    }
    StepGuard(const StepGuard&) = delete;
    StepGuard& operator=(const StepGuard&) = delete;

private:
    Detail::ResolutionState& _state;
    Detail::Provider* _provider;
};

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (const auto& part : parts) {
        if (!joined.empty())
            joined += separator;
        joined += part;
    }
    return joined;
}

// A binding without a source has no concrete type yet, so its first contract stands in for the
// name.
std::string ConcreteName(const Detail::Provider& provider) {
    return TypeName(provider.concrete ? *provider.concrete->type : *provider.contracts.front().type);
}

// Tells validation whether a binding's dependencies matter. A handed-in instance has its
// dependencies checked only if it asked to be injected.
bool Injects(const Detail::Provider& provider) {
    if (!provider.concrete)
        return false;
    switch (provider.source) {
        case Detail::Source::Type:
        case Detail::Source::Method:
            return true;
        case Detail::Source::Instance:
            return provider.injectInstance;
        case Detail::Source::None:
            break;
    }
    return false;
}

// Runs user code (constructors, injection methods, Initialize) and names the object when it
// fails with anything but the container's own error.
template <typename F>
void Guarded(std::string_view what, const std::type_info& type, F&& body) {
    try {
        body();
    } catch (const ResolveError&) {
        // The innermost failure already names its object. Passing it on unchanged avoids wrapping
        // the message again at each level of a deep chain.
        throw;
    } catch (const std::exception& error) {
        throw ResolveError(fmt::format("{0} {1} failed: {2}", what, TypeName(type), error.what()));
    } catch (...) {
        throw ResolveError(fmt::format("{0} {1} failed", what, TypeName(type)));
    }
}

}  // namespace

std::size_t Container::KeyHash::operator()(const Key& key) const {
    return std::hash<std::type_index>()(key.type) * 31 + std::hash<std::string>()(key.id);
}

Container::Container() : _resolution(std::make_shared<Detail::ResolutionState>()) {}

// Sharing the parent's state lets a cycle or a nested call that crosses containers be recognised.
// Under an ended parent the new container gets its own state and stands alone.
Container::Container(Container& parent) : _resolution(parent._resolution) {
    if (parent._disposed) {
        Engine::Log::Error("A sub-container was made for a container that has ended; it has no parent");
        _resolution = std::make_shared<Detail::ResolutionState>();
        return;
    }
    _parent = &parent;
    // The parent keeps a plain pointer and does not own the child. The child's destructor takes it
    // out again, and a parent that ends first clears the child's link back.
    parent._children.push_back(this);
}

Container::~Container() {
    Dispose();
    if (_parent)
        std::erase(_parent->_children, this);
}

std::unique_ptr<Container> Container::CreateSubContainer() {
    // Passing a non-const container selects the constructor that takes a parent, so this makes an
    // empty child and does not copy the bindings. The caller owns it.
    return std::make_unique<Container>(*this);
}

Detail::Provider& Container::AddProvider(std::vector<Detail::Contract> contracts) {
    auto provider = std::make_unique<Detail::Provider>();
    provider->contracts = std::move(contracts);
    Detail::Provider& added = *provider;
    if (_sealed || _disposed) {
        Engine::Log::ErrorFormat("{0} is bound after its container started; the binding is ignored",
                                 TypeName(*added.contracts.front().type));
        // The caller goes on to edit the returned provider through a reference, so an ignored
        // binding must stay alive. It is kept apart from _providers, where no look-up finds it.
        _rejected.push_back(std::move(provider));
        return added;
    }
    // The order is also the provider's index in _providers, and FindCycles relies on that.
    // Removing or reordering providers would break it.
    added.order = _providers.size();
    _providers.push_back(std::move(provider));
    _indexStale = true;
    return added;
}

// Until the container is sealed a binding statement may still change its identifier, so the
// index is rebuilt on every look-up; afterwards it is built once.
void Container::IndexBindings() const {
    if (_sealed && !_indexStale)
        return;
    _index.clear();
    // try_emplace keeps the first of two bindings with the same type and identifier. Validate
    // reports the second one at start.
    for (const auto& provider : _providers)
        for (std::size_t i = 0; i < provider->contracts.size(); ++i)
            _index.try_emplace(Key{*provider->contracts[i].type, provider->id}, Location{provider.get(), i});
    _indexStale = false;
}

// The nearest container wins, so a child's binding hides its parent's for the same type and
// identifier. The result names the owner as well, because the object must be created and kept
// there. A result without a provider means that nothing was found.
Container::Found Container::Find(const std::type_info& type, std::string_view id) const {
    Key key{type, std::string(id)};
    for (const Container* container = this; container; container = container->_parent) {
        container->IndexBindings();
        auto found = container->_index.find(key);
        if (found != container->_index.end())
            return {const_cast<Container*>(container), found->second.provider, found->second.contract};
    }
    return {};
}

std::string Container::Describe(const std::type_info& type, std::string_view id) const {
    if (id.empty())
        return TypeName(type);
    return fmt::format("{0} with id \"{1}\"", TypeName(type), id);
}

// Gives, for example, " (resolving App -> Clock)", or an empty string outside any creation, so it
// can be appended to a message as it is.
std::string Container::Chain() const {
    if (_resolution->chain.empty())
        return {};
    std::vector<std::string> names;
    for (const auto& step : _resolution->chain)
        names.push_back(step.name);
    return fmt::format(" (resolving {0})", Join(names, " -> "));
}

// ---- Public entry points ----

Detail::ErasedPtr Container::ResolveEntry(const std::type_info& type, std::string_view id, bool optional) {
    // A nested request throws, so the object that needs this one fails with it. The outermost
    // request logs the error and returns null.
    if (_resolution->depth > 0)
        return ResolveOrThrow(type, id, optional);
    DepthGuard depth(*_resolution);
    try {
        return ResolveOrThrow(type, id, optional);
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        return nullptr;
    }
}

std::vector<Detail::ErasedPtr> Container::ResolveAllEntry(const std::type_info& type) {
    // The bindings are gathered before any is resolved, because creating an object runs user code
    // that may add providers during the walk. The list starts with this container and moves up
    // through its parents. It takes every identifier, and a child's binding does not hide its
    // parent's here.
    std::vector<Found> bindings;
    for (Container* container = this; container; container = container->_parent)
        for (const auto& provider : container->_providers)
            for (std::size_t i = 0; i < provider->contracts.size(); ++i)
                if (*provider->contracts[i].type == type)
                    bindings.push_back({container, provider.get(), i});

    std::vector<Detail::ErasedPtr> objects;
    auto resolve = [&](const Found& found) {
        if (_disposed)
            throw ResolveError(fmt::format("{0} was asked of a container that has ended", TypeName(type)));
        objects.push_back(
            found.provider->contracts[found.contract].upcast(found.owner->ObjectOf(*found.provider)));
    };
    if (_resolution->depth > 0) {
        for (const auto& found : bindings)
            resolve(found);
        return objects;
    }
    DepthGuard depth(*_resolution);
    // From outside, a binding that fails is logged and skipped, so the result can be shorter than
    // the list of bindings. In a nested call the first failure ends the whole request.
    for (const auto& found : bindings) {
        try {
            resolve(found);
        } catch (const std::exception& error) {
            Engine::Log::Error(error.what());
        }
    }
    return objects;
}

bool Container::InjectEntry(const std::type_info& type, const void* identity,
                            void (*inject)(Container&, void*), void* object) {
    // Nothing is left to do for a type without injection methods or for an object this container
    // or a parent has already injected. Objects injected through this call are not recorded, so a
    // second call injects them again.
    if (!inject || Injected(identity))
        return true;
    auto run = [&] {
        if (_disposed)
            throw ResolveError(
                fmt::format("{0} cannot be injected: its container has ended", TypeName(type)));
        StepGuard step(*_resolution, nullptr, TypeName(type));
        Guarded("Injecting", type, [&] { inject(*this, object); });
    };
    if (_resolution->depth > 0) {
        run();
        return true;
    }
    DepthGuard depth(*_resolution);
    try {
        run();
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error(error.what());
        return false;
    }
}

void Container::InstallEntry(const std::type_info& type, void (*inject)(Container&, void*), void* installer,
                             void (*install)(Container&, void*)) {
    if (_sealed || _disposed) {
        Engine::Log::ErrorFormat("{0} is installed after its container started; it is ignored",
                                 TypeName(type));
        return;
    }
    // Raising the depth makes failed requests inside the installer throw, so they reach the catch
    // below and are not just logged.
    DepthGuard depth(*_resolution);
    try {
        if (inject) {
            StepGuard step(*_resolution, nullptr, TypeName(type));
            Guarded("Injecting", type, [&] { inject(*this, installer); });
        }
        // An installer is injected before it runs, so it can use its dependencies while it binds.
        // Those must have been bound earlier.
        Guarded("Installing", type, [&] { install(*this, installer); });
    } catch (const std::exception& error) {
        // Reported with the binding problems by Start, which then fails.
        _installProblems.emplace_back(error.what());
    }
}

// ---- Creation ----

Detail::ErasedPtr Container::ResolveOrThrow(const std::type_info& type, std::string_view id, bool optional) {
    if (_disposed)
        throw ResolveError(fmt::format("{0} was asked of a container that has ended", Describe(type, id)));
    Found found = Find(type, id);
    if (!found.provider) {
        // Optional covers a missing binding and nothing else. A binding that exists but fails to
        // produce its object still throws.
        if (optional)
            return nullptr;
        throw ResolveError(fmt::format("No binding for {0}{1}", Describe(type, id), Chain()));
    }
    // The owner creates the object, so its dependencies are looked up from the owner upwards. A
    // single bound in a parent does not see bindings of the child that asked for it.
    Detail::ErasedPtr object = found.owner->ObjectOf(*found.provider);
    // The stored pointer is to the concrete type and is converted to the requested contract, whose
    // address can differ under multiple inheritance.
    return found.provider->contracts[found.contract].upcast(object);
}

Detail::ErasedPtr Container::ObjectOf(Detail::Provider& provider) {
    if (_disposed)
        throw ResolveError(
            fmt::format("{0} was asked of a container that has ended", ConcreteName(provider)));
    switch (provider.source) {
        case Detail::Source::None:
            throw ResolveError(fmt::format("{0} has no source{1}", ConcreteName(provider), Chain()));
        case Detail::Source::Instance:
            if (!provider.instance)
                throw ResolveError(
                    fmt::format("{0} is bound to a null instance{1}", ConcreteName(provider), Chain()));
            // Injection waits for the first request or for Start, whichever comes first.
            if (provider.injectInstance && !provider.instanceInjected)
                InjectInstance(provider);
            return provider.instance;
        case Detail::Source::Type:
        case Detail::Source::Method:
            break;
    }
    if (!provider.transient && provider.instance)
        return provider.instance;
    return Create(provider);
}

namespace {

// The chain may begin with objects outside the cycle, and these are left out. If App needs A, A
// needs B and B asks for A again, the message reads "A -> B -> A".
[[noreturn]] void ThrowCycle(const Detail::ResolutionState& state, const Detail::Provider& provider,
                             const std::string& name) {
    std::vector<std::string> names;
    bool inCycle = false;
    for (const auto& step : state.chain) {
        inCycle = inCycle || step.provider == &provider;
        if (inCycle)
            names.push_back(step.name);
    }
    names.push_back(name);
    throw ResolveError(fmt::format("Circular dependency: {0}", Join(names, " -> ")));
}

}  // namespace

Detail::ErasedPtr Container::Create(Detail::Provider& provider) {
    const std::type_info& type = *provider.concrete->type;
    std::string name = TypeName(type);
    if (provider.resolving)
        ThrowCycle(*_resolution, provider, name);
    // The provider is marked before the factory runs, so requests made by the factory, the
    // constructor or the injection methods are all covered by the cycle check.
    StepGuard step(*_resolution, &provider, name);

    Detail::ErasedPtr object;
    Guarded("Creating", type, [&] { object = provider.create(*this); });
    if (!object)
        throw ResolveError(fmt::format("The factory of {0} returned null", name));

    // A factory may hand back an object this family already holds (say, another binding's
    // single): it is injected, initialised and disposed by whoever holds it, not again here.
    const void* identity = provider.concrete->identity(object);
    // This is asked before the object is stored or recorded. Afterwards every object would count
    // as held, and none would be injected.
    bool fresh = !Holds(identity);
    if (fresh && provider.concrete->inject)
        Guarded("Injecting", type, [&] { provider.concrete->inject(*this, object.get()); });
    if (provider.transient)
        return object;

    // The object is stored after injection has succeeded, so a failed attempt leaves nothing
    // behind and the next request starts afresh. It is stored before TakeCareOf, whose Initialize
    // call may ask for this same binding.
    provider.instance = object;
    if (fresh)
        TakeCareOf(provider, object, identity);
    return object;
}

void Container::InjectInstance(Detail::Provider& provider) {
    const std::type_info& type = *provider.concrete->type;
    std::string name = TypeName(type);
    // The instance does not count as injected until its methods return, so a dependency that asks
    // for it meanwhile arrives here again and is reported as a cycle.
    if (provider.resolving)
        ThrowCycle(*_resolution, provider, name);
    StepGuard step(*_resolution, &provider, name);
    const void* identity = provider.concrete->identity(provider.instance);
    if (!Injected(identity) && provider.concrete->inject)
        Guarded("Injecting", type, [&] { provider.concrete->inject(*this, provider.instance.get()); });
    provider.instanceInjected = true;
    // Two bindings may share one object. Recording it stops the second from injecting it again.
    _held.insert(identity);
}

// Registers a new single for disposal, release and initialisation. What an object requests while
// it is injected is registered before it, so the lists run from dependencies to dependents.
void Container::TakeCareOf(Detail::Provider& provider, const Detail::ErasedPtr& object,
                           const void* identity) {
    _held.insert(identity);
    _lifetime.push_back(object);
    if (auto disposable = provider.concrete->asDisposable(object))
        _disposables.push_back(std::move(disposable));
    if (auto initializable = provider.concrete->asInitializable(object)) {
        // Before Start, initialisation is queued so that it runs once all eager objects exist.
        // Later objects are initialised at once, before the requester receives them.
        if (_running)
            Guarded("Initialising", *provider.concrete->type, [&] { initializable->Initialize(); });
        else
            _pendingInitialize.push_back({provider.order, provider.concrete->type, std::move(initializable)});
    }
}

// Looks at this container and upwards. What a child holds is not seen from its parent.
bool Container::Injected(const void* identity) const {
    for (const Container* container = this; container; container = container->_parent)
        if (container->_held.contains(identity))
            return true;
    return false;
}

bool Container::Holds(const void* identity) const {
    if (Injected(identity))
        return true;
    // Handed-in instances count as held even before they are injected. A factory that returns one
    // therefore does not cause it to be injected or disposed a second time.
    for (const Container* container = this; container; container = container->_parent)
        for (const auto& provider : container->_providers)
            if (provider->source == Detail::Source::Instance && provider->instance &&
                provider->concrete->identity(provider->instance) == identity)
                return true;
    return false;
}

// ---- Start ----

std::vector<std::string> Container::Validate() const {
    // Problems are collected, not thrown, so one start reports them all. Nothing is created here.
    std::vector<std::string> problems = _installProblems;
    std::unordered_map<Key, const Detail::Provider*, KeyHash> seen;
    for (const auto& provider : _providers) {
        problems.insert(problems.end(), provider->problems.begin(), provider->problems.end());
        if (provider->source == Detail::Source::None)
            problems.push_back(
                fmt::format("{0} has no source: give it To<...>(), FromInstance(...) or FromMethod(...)",
                            Describe(*provider->contracts.front().type, provider->id)));
        if (provider->nonLazy && provider->transient)
            problems.push_back(
                fmt::format("{0} is both NonLazy and AsTransient; an eager object is a single one",
                            ConcreteName(*provider)));
        // Duplicates are checked within this container alone, so a child may bind again what its
        // parent already binds.
        for (const auto& contract : provider->contracts)
            if (!seen.emplace(Key{*contract.type, provider->id}, provider.get()).second)
                problems.push_back(fmt::format("{0} is bound twice", Describe(*contract.type, provider->id)));
        if (!Injects(*provider))
            continue;
        for (const auto& dependency : provider->concrete->dependencies())
            if (!dependency.optional && !Find(*dependency.type, dependency.id).provider)
                problems.push_back(fmt::format("No binding for {0} (needed by {1})",
                                               Describe(*dependency.type, dependency.id),
                                               ConcreteName(*provider)));
    }
    FindCycles(problems);
    return problems;
}

// Injection methods are known at compile time, so a cycle among this container's bindings is
// found before anything is created, lazy bindings included.
void Container::FindCycles(std::vector<std::string>& problems) const {
    // Open means on the current path and Done fully explored. Reaching an Open provider closes a
    // cycle, while reaching a Done one is just a shared dependency.
    enum class Mark { New, Open, Done };
    std::vector<Mark> marks(_providers.size(), Mark::New);
    std::vector<const Detail::Provider*> path;
    auto visit = [&](auto& self, const Detail::Provider& provider) -> void {
        marks[provider.order] = Mark::Open;
        path.push_back(&provider);
        if (Injects(provider)) {
            for (const auto& dependency : provider.concrete->dependencies()) {
                Found found = Find(*dependency.type, dependency.id);
                // A parent's provider is skipped because its order indexes the parent's list, not
                // the marks used here.
                if (found.owner != this || !found.provider)
                    continue;
                const Detail::Provider& next = *found.provider;
                if (marks[next.order] == Mark::Open) {
                    std::vector<std::string> names;
                    // The cycle starts where the repeated provider stands on the path. With the
                    // path A, B, C and C needing B, the names are B, C, B.
                    auto start = std::find(path.begin(), path.end(), &next);
                    for (auto it = start; it != path.end(); ++it)
                        names.push_back(ConcreteName(**it));
                    names.push_back(ConcreteName(next));
                    problems.push_back(fmt::format("Circular dependency: {0}", Join(names, " -> ")));
                } else if (marks[next.order] == Mark::New) {
                    self(self, next);
                }
            }
        }
        path.pop_back();
        marks[provider.order] = Mark::Done;
    };
    for (const auto& provider : _providers)
        if (marks[provider->order] == Mark::New)
            visit(visit, *provider);
}

StartResult Container::Start() {
    if (_disposed) {
        Engine::Log::Error("A container that has ended cannot start");
        return {false, "A container that has ended cannot start"};
    }
    // A second start returns the first result, even if that was a failure.
    if (_startResult) {
        Engine::Log::Warning("The container has already started");
        return *_startResult;
    }
    // Sealing fixes the identifiers. Marking the index stale makes validation rebuild it once, and
    // later look-ups reuse it.
    _sealed = true;
    _indexStale = true;
    if (auto problems = Validate(); !problems.empty())
        return Finish(std::move(problems));

    DepthGuard depth(*_resolution);
    try {
        for (const auto& provider : _providers)
            if (provider->nonLazy ||
                (provider->source == Detail::Source::Instance && provider->injectInstance))
                ObjectOf(*provider);
        // Set before the queue runs, so an object first created inside another's Initialize is
        // initialised immediately and does not join a queue that has already been taken.
        _running = true;
        auto pending = std::move(_pendingInitialize);
        _pendingInitialize.clear();
        // Initialisation follows binding order, not creation order. If A is bound first and needs
        // B, B is created and queued first, yet A is initialised first.
        std::stable_sort(pending.begin(), pending.end(),
                         [](const auto& a, const auto& b) { return a.order < b.order; });
        for (const auto& entry : pending)
            Guarded("Initialising", *entry.type, [&] { entry.object->Initialize(); });
    } catch (const std::exception& error) {
        // The first failure stops the remaining steps. Objects created so far stay registered and
        // are disposed with the container.
        return Finish({error.what()});
    }
    return Finish({});
}

StartResult Container::Finish(std::vector<std::string> problems) {
    for (const auto& problem : problems)
        Engine::Log::Error(problem);
    _startResult = StartResult{problems.empty(), Join(problems, "\n")};
    return *_startResult;
}

// ---- End ----

void Container::Dispose() {
    if (_disposed)
        return;
    // Set before any user code runs, so a Dispose that calls back returns at once, and objects
    // asked for during the shutdown are refused.
    _disposed = true;
    _running = false;

    // Children end first, newest first, because their objects may use this container's. Each is
    // unlinked beforehand, so its destructor will not reach back here.
    while (!_children.empty()) {
        Container* child = _children.back();
        _children.pop_back();
        child->_parent = nullptr;
        child->Dispose();
    }

    // One object can be registered by several bindings, so its address is remembered and it is
    // disposed once.
    std::unordered_set<const Rx::IDisposable*> disposed;
    auto disposeOnce = [&](const std::shared_ptr<Rx::IDisposable>& disposable) {
        if (!disposable || !disposed.insert(disposable.get()).second)
            return;
        Rx::IDisposable& object = *disposable;
        // A failing object is logged and the rest are still disposed. The destructor also comes
        // through here, and an exception leaving it would end the program.
        try {
            object.Dispose();
        } catch (const std::exception& error) {
            Engine::Log::ErrorFormat("Disposing {0} failed: {1}", TypeName(typeid(object)), error.what());
        } catch (...) {
            Engine::Log::ErrorFormat("Disposing {0} failed", TypeName(typeid(object)));
        }
    };
    // Going backwards disposes an object before the dependencies it was injected with, which it
    // may still need while it shuts down.
    for (auto it = _disposables.rbegin(); it != _disposables.rend(); ++it)
        disposeOnce(*it);
    // Handed-in instances existed before anything the container made, so they go last.
    for (auto it = _providers.rbegin(); it != _providers.rend(); ++it) {
        const auto& provider = **it;
        if (provider.source == Detail::Source::Instance && provider.disposeInstance && provider.instance)
            disposeOnce(provider.concrete->asDisposable(provider.instance));
    }

    // These lists and the providers share ownership with _lifetime. They must let go first, or
    // emptying _lifetime would not decide the order in which objects are destroyed.
    _disposables.clear();
    _pendingInitialize.clear();
    _held.clear();
    for (const auto& provider : _providers)
        provider->instance = nullptr;
    // Let the objects go newest first, as they were disposed.
    while (!_lifetime.empty())
        _lifetime.pop_back();
}

}  // namespace Di
