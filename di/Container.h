#pragma once

// The dependency-injection container: it creates the features' objects, hands each its
// dependencies and owns them until it ends.
//
//   class LevelFlowInstaller : public Di::Installer {
//   public:
//       void InstallBindings(Di::Container& container) override {
//           container.Bind<GameConfig>().FromInstance(_config);          // a copy of the record
//           container.Bind<int>().WithId("EndOfGameTiming").FromInstance(3);
//           container.Bind<LevelPools>().FromInstance(_pools);           // a shared object
//           container.BindInterfacesAndSelfTo<LevelBeginStream, ILevelBeginStream>().AsSingle().NonLazy();
//           container.BindInterfacesTo<LevelFailedStream, ILevelFailedStream, ILevelFailedWrapper>()
//               .AsSingle()
//               .NonLazy();
//           container.Bind<IClock>().To<FrameClock>().AsSingle();         // created on first request
//           container.Bind<IRandom>().FromMethod([](Di::Container& c) {
//               return std::make_shared<SeededRandom>(c.Resolve<GameConfig>()->seed);
//           });
//           container.Install<ScoreInstaller>(_scoreSettings);             // a sub-installer
//       }
//   };
//
//   class EndOfGameController : public BaseController {
//       friend class Di::Access;  // Init may stay private
//       void Init(std::shared_ptr<ILevelCompleteStream> complete, Di::Id<"EndOfGameTiming", int> timing,
//                 Di::Optional<IHintConfigStream> hints);
//   };
//
//   Di::Container application;
//   application.Install<ApplicationInstaller>(config);
//   if (Di::StartResult started = application.Start(); !started) { /* refuse to start */ }
//   auto scene = application.CreateSubContainer();               // sees the application's bindings
//   scene->Install(levelFlowInstaller);
//   scene->Start();
//
// Lifecycle. Bindings are made before Start(). Start() checks every binding (unbound
// dependencies with their type and identifier, duplicates, cycles), creates the NonLazy objects
// in binding order, then calls Di::IInitializable::Initialize() on every single instance it has
// created so far, in binding order. A single created later, on first request, is initialised
// before it is handed out. When the container ends (Dispose() or its destructor) its
// sub-containers end first, then every single instance it created that is an Rx::IDisposable is
// disposed once, newest first; instances handed in with FromInstance are disposed only when bound
// with DisposeWithContainer().
//
// Bindings are single instances unless AsTransient(); an identifier (WithId) applies to every
// type the binding answers to. Binding the same type and identifier twice in one container is
// an error; a sub-container may bind again what its parent binds, and its own binding wins.
//
// Injection. An object the container creates (by To<>, the default, or FromMethod) gets its
// InjectBase(...) then its Init(...) called, if it has them, each parameter resolved from the
// container: std::shared_ptr<T>, Di::Id<"id", T>, Di::Optional<T>, Di::OptionalId<"id", T>.
// It is handed to nobody before both have run. FromInstance objects are injected only with
// Inject(); Inject(object) injects an object the container does not hold (a scene component).
//
// Failures never throw out of the container. Start() returns a StartResult and logs every
// problem as an error. At run time, Resolve of something unbound logs an error naming the type
// and identifier and returns null; TryResolve returns null silently. Inside container-driven code
// (factories, injection methods, installers) a failed Resolve throws Di::ResolveError instead, so
// that the whole creation (and Start) fails rather than carrying on with a null.
//
// Single-threaded: use a container from the main thread only.

#include "di/BindingBuilder.h"
#include "di/Installer.h"
#include "di/Provider.h"
#include "di/ResolveError.h"

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Di {

namespace Detail {
struct ResolutionState;
}

// The outcome of Container::Start().
struct StartResult {
    bool succeeded = false;
    std::string error;  // every problem found, one per line; empty on success

    explicit operator bool() const { return succeeded; }
};

class Container {
public:
    Container();
    // A sub-container: resolves in its own bindings first, then in the parent's. It ends no
    // later than the parent (the parent's Dispose ends it first).
    explicit Container(Container& parent);
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    template <typename T>
    BindingBuilder<T, T> Bind() {
        return BindingBuilder<T, T>(AddProvider({ContractOf<T>()}));
    }
    // One single object answering to Impl and to each listed interface.
    template <typename Impl, typename... Interfaces>
    BindingBuilder<Impl, Impl, Interfaces...> BindInterfacesAndSelfTo() {
        return BindingBuilder<Impl, Impl, Interfaces...>(
            AddProvider({ContractOf<Impl>(), ContractOf<Interfaces>()...}));
    }
    // One single object answering to each listed interface, but not to Impl itself.
    template <typename Impl, typename Interface, typename... Interfaces>
    BindingBuilder<Impl, Interface, Interfaces...> BindInterfacesTo() {
        return BindingBuilder<Impl, Interface, Interfaces...>(
            AddProvider({ContractOf<Interface>(), ContractOf<Interfaces>()...}));
    }

    // Creates the installer from the arguments, injects it, and runs its InstallBindings.
    template <typename TInstaller, typename... Args>
    requires std::derived_from<TInstaller, Installer>
    void Install(Args&&... args) {
        TInstaller installer(std::forward<Args>(args)...);
        Install(installer);
    }
    // Injects an existing installer (one authored with its values) and runs its InstallBindings.
    template <typename TInstaller>
    requires std::derived_from<TInstaller, Installer>
    void Install(TInstaller& installer);

    StartResult Start();
    void Dispose();
    // Start() has run and succeeded.
    bool IsStarted() const { return _startResult && _startResult->succeeded; }
    bool IsDisposed() const { return _disposed; }

    std::unique_ptr<Container> CreateSubContainer();
    // Null for the root, and once the parent has ended.
    Container* Parent() const { return _parent; }

    template <typename T>
    std::shared_ptr<T> Resolve(std::string_view id = {}) {
        return std::static_pointer_cast<T>(ResolveEntry(typeid(T), id, false));
    }
    template <typename T>
    std::shared_ptr<T> TryResolve(std::string_view id = {}) {
        return std::static_pointer_cast<T>(ResolveEntry(typeid(T), id, true));
    }
    // Every binding of T whatever its identifier: this container's in binding order, then the
    // parent's.
    template <typename T>
    std::vector<std::shared_ptr<T>> ResolveAll() {
        std::vector<std::shared_ptr<T>> all;
        for (auto& object : ResolveAllEntry(typeid(T)))
            all.push_back(std::static_pointer_cast<T>(object));
        return all;
    }
    template <typename T>
    bool HasBinding(std::string_view id = {}) const {
        return Find(typeid(T), id).provider != nullptr;
    }

    // Runs the object's injection methods now; false (and an error logged) if a dependency is
    // missing. The container neither holds, initialises nor disposes the object.
    template <typename T>
    bool Inject(T& object);

private:
    template <typename T>
    friend void Detail::InjectErased(Container& container, void* object);

    struct Found {
        Container* owner = nullptr;
        Detail::Provider* provider = nullptr;
        std::size_t contract = 0;
    };
    struct Key {
        std::type_index type;
        std::string id;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Location {
        Detail::Provider* provider = nullptr;
        std::size_t contract = 0;
    };

    template <typename T>
    static Detail::Contract ContractOf() {
        return Detail::Contract{&typeid(T), nullptr};
    }

    Detail::Provider& AddProvider(std::vector<Detail::Contract> contracts);
    void IndexBindings() const;
    Found Find(const std::type_info& type, std::string_view id) const;

    // Public entry points: failures are logged, never thrown.
    Detail::ErasedPtr ResolveEntry(const std::type_info& type, std::string_view id, bool optional);
    std::vector<Detail::ErasedPtr> ResolveAllEntry(const std::type_info& type);
    bool InjectEntry(const std::type_info& type, const void* identity, void (*inject)(Container&, void*),
                     void* object);
    void InstallEntry(const std::type_info& type, void (*inject)(Container&, void*), void* installer,
                      void (*install)(Container&, void*));

    // Inside the container: failures throw ResolveError.
    Detail::ErasedPtr ResolveOrThrow(const std::type_info& type, std::string_view id, bool optional);
    Detail::ErasedPtr ObjectOf(Detail::Provider& provider);
    Detail::ErasedPtr Create(Detail::Provider& provider);
    void InjectInstance(Detail::Provider& provider);
    void TakeCareOf(Detail::Provider& provider, const Detail::ErasedPtr& object, const void* identity);
    bool Injected(const void* identity) const;
    bool Holds(const void* identity) const;

    template <typename T>
    void InjectMembers(T& object);
    template <typename T, typename Method>
    void Call(T& object, Method method);
    template <typename T, typename Method, typename... Args>
    void CallWith(T& object, Method method, std::type_identity<void(Args...)>);

    std::vector<std::string> Validate() const;
    void FindCycles(std::vector<std::string>& problems) const;
    StartResult Finish(std::vector<std::string> problems);
    std::string Describe(const std::type_info& type, std::string_view id) const;
    std::string Chain() const;

    Container* _parent = nullptr;
    std::vector<Container*> _children;
    std::shared_ptr<Detail::ResolutionState> _resolution;  // shared by a family of containers
    std::vector<std::unique_ptr<Detail::Provider>> _providers;
    std::vector<std::unique_ptr<Detail::Provider>> _rejected;  // bound too late; never used
    mutable std::unordered_map<Key, Location, KeyHash> _index;
    mutable std::size_t _indexedProviders = 0;
    mutable bool _indexStale = true;
    std::vector<std::string> _installProblems;
    struct PendingInitialize {
        std::size_t order = 0;
        const std::type_info* type = nullptr;
        std::shared_ptr<IInitializable> object;
    };
    std::vector<PendingInitialize> _pendingInitialize;
    std::vector<std::shared_ptr<Rx::IDisposable>> _disposables;  // created, oldest first
    std::vector<Detail::ErasedPtr> _lifetime;                    // everything held, oldest first
    std::unordered_set<const void*> _held;  // created or injected here: never injected twice
    std::optional<StartResult> _startResult;
    bool _sealed = false;   // no more bindings
    bool _running = false;  // started: a newly created single is initialised at once
    bool _disposed = false;
};

// ---- Injection (templates) ----

template <typename T>
void Container::InjectMembers(T& object) {
    if constexpr (Detail::HasInjectionMethods<T>) {
        Detail::CheckReachable<T>();
        if constexpr (Detail::DeclaresInjectBase<T>)
            Call(object, Access::InjectBaseMethod<T>());
        if constexpr (Detail::DeclaresInit<T>)
            Call(object, Access::InitMethod<T>());
    }
}

template <typename T, typename Method>
void Container::Call(T& object, Method method) {
    CallWith(object, method, std::type_identity<typename Detail::MethodParameters<Method>::Signature>{});
}

template <typename T, typename Method, typename... Args>
void Container::CallWith(T& object, Method method, std::type_identity<void(Args...)>) {
    // A braced list resolves the parameters left to right, so creation order is deterministic.
    std::tuple<std::remove_cvref_t<Args>...> arguments{
        Detail::ParameterOf<Args>::Wrap(std::static_pointer_cast<typename Detail::ParameterOf<Args>::Value>(
            ResolveOrThrow(typeid(typename Detail::ParameterOf<Args>::Value), Detail::ParameterOf<Args>::id,
                           Detail::ParameterOf<Args>::optional)))...};
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (object.*method)(static_cast<Args&&>(std::get<I>(arguments))...);
    }
    (std::index_sequence_for<Args...>{});
}

template <typename T>
bool Container::Inject(T& object) {
    const void* identity;
    if constexpr (std::is_polymorphic_v<T>)
        identity = dynamic_cast<const void*>(&object);
    else
        identity = &object;
    return InjectEntry(typeid(T), identity, Detail::InjectorOf<T>(), &object);
}

template <typename TInstaller>
requires std::derived_from<TInstaller, Installer>
void Container::Install(TInstaller& installer) {
    InstallEntry(typeid(TInstaller), Detail::InjectorOf<TInstaller>(), &installer,
                 [](Container& container, void* object) {
                     static_cast<TInstaller*>(object)->InstallBindings(container);
                 });
}

namespace Detail {
template <typename T>
void InjectErased(Container& container, void* object) {
    container.InjectMembers(*static_cast<T*>(object));
}
}  // namespace Detail

}  // namespace Di
