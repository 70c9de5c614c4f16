#include "rx/Observable.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// One value through a subscribed chain Select → Where → CombineLatest → WithLatestFrom: the
// steady state of a feature stream reacting to an event. Must not allocate.
void Rx_Chain(benchmark::State& state) {
    Rx::Subject<int> source;
    Rx::BehaviorSubject<int> combined(1);
    Rx::BehaviorSubject<int> latest(2);
    std::int64_t sink = 0;
    auto subscription = source.AsObservable()
                            .Select([](int v) { return v + 1; })
                            .Where([](int v) { return v > 0; })
                            .CombineLatest(combined, [](int a, int b) { return a + b; })
                            .WithLatestFrom(latest, [](int a, int b) { return a * b; })
                            .Subscribe([&sink](int v) { sink += v; });
    for (int i = 0; i < 16; ++i)
        source.OnNext(i);

    const std::uint64_t before = Bench::AllocationCount();
    int value = 0;
    for (auto _ : state) {
        source.OnNext(value);
        value = (value + 1) & 1023;
    }
    Bench::ReportAllocationsPerOp(state, before);
    benchmark::DoNotOptimize(sink);
    subscription.Dispose();
}
BENCHMARK(Rx_Chain)->Name("Rx/Chain");

// Subscribing the same chain and disposing it: the cost a controller pays once per subscription.
void Rx_SubscribeDispose(benchmark::State& state) {
    Rx::Subject<int> source;
    Rx::BehaviorSubject<int> latest(2);
    auto chain = source.AsObservable()
                     .Select([](int v) { return v + 1; })
                     .Where([](int v) { return v > 0; })
                     .WithLatestFrom(latest, [](int a, int b) { return a * b; });
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        auto subscription = chain.Subscribe([](int v) { benchmark::DoNotOptimize(v); });
        subscription.Dispose();
    }
    Bench::ReportAllocationsPerOp(state, before);
}
BENCHMARK(Rx_SubscribeDispose)->Name("Rx/SubscribeDispose");

}  // namespace
