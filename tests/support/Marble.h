#pragma once

#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/Time.h"
#include "rx/Observable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Testing {

// One notification as an observer saw it, with the frame it arrived in, so that operator
// contracts read as tables:
//   using M = Testing::Marble<int>;
//   EXPECT_EQ(recorder.Events(), (std::vector<M>{M::Next(0, 1), M::Next(2, 5), M::Completed(2)}));
template <class T>
struct Marble {
    enum class Kind { Next, Error, Completed };

    std::int64_t frame = 0;
    Kind kind = Kind::Next;
    std::optional<T> value;
    std::string error;  // the error's what()

    static Marble Next(std::int64_t frame, T value) { return {frame, Kind::Next, std::move(value), {}}; }
    static Marble Error(std::int64_t frame, std::string text) {
        return {frame, Kind::Error, std::nullopt, std::move(text)};
    }
    static Marble Completed(std::int64_t frame) { return {frame, Kind::Completed, std::nullopt, {}}; }

    friend bool operator==(const Marble& a, const Marble& b) {
        return a.frame == b.frame && a.kind == b.kind && a.value == b.value && a.error == b.error;
    }
    friend void PrintTo(const Marble& m, std::ostream* os) {
        *os << "@" << m.frame << " ";
        switch (m.kind) {
            case Kind::Next:
                *os << "Next(" << ::testing::PrintToString(*m.value) << ")";
                break;
            case Kind::Error:
                *os << "Error(" << m.error << ")";
                break;
            case Kind::Completed:
                *os << "Completed";
                break;
        }
    }
};

// Records what it is told. As a raw IObserver it checks the operators' own grammar; through
// Record() it sits behind the library's callback subscription, like game code does.
template <class T>
class MarbleRecorder final : public Rx::IObserver<T> {
public:
    using M = Marble<T>;

    void OnNext(const T& value) override { _events.push_back(M::Next(Engine::Time::FrameCount(), value)); }
    void OnError(std::exception_ptr error) override {
        _events.push_back(M::Error(Engine::Time::FrameCount(), Rx::Detail::DescribeError(error)));
    }
    void OnCompleted() override { _events.push_back(M::Completed(Engine::Time::FrameCount())); }

    const std::vector<M>& Events() const { return _events; }
    std::vector<T> Values() const {
        std::vector<T> out;
        for (auto& e : _events)
            if (e.kind == M::Kind::Next)
                out.push_back(*e.value);
        return out;
    }
    bool Completed() const { return !_events.empty() && _events.back().kind == M::Kind::Completed; }
    bool Failed() const { return !_events.empty() && _events.back().kind == M::Kind::Error; }
    void Clear() { _events.clear(); }

private:
    std::vector<M> _events;
};

template <class T>
struct Recording {
    std::shared_ptr<MarbleRecorder<T>> recorder;
    Rx::Disposable subscription;

    const std::vector<Marble<T>>& Events() const { return recorder->Events(); }
    std::vector<T> Values() const { return recorder->Values(); }
    void Dispose() { subscription.Dispose(); }
};

// Subscribes a recorder to `source` through the callback API.
template <Rx::ObservableSource S>
Recording<Rx::ValueOf<S>> Record(const S& source) {
    using T = Rx::ValueOf<S>;
    auto recorder = std::make_shared<MarbleRecorder<T>>();
    auto subscription =
        Rx::AsObservable(source).Subscribe([recorder](const T& value) { recorder->OnNext(value); },
                                           [recorder](std::exception_ptr error) { recorder->OnError(error); },
                                           [recorder] { recorder->OnCompleted(); });
    return {recorder, subscription};
}

// Stands in for the game's frame loop: each Step begins a frame, drains the main-thread
// dispatcher and runs the scheduler's Update and LateUpdate phases.
class FrameLoop {
public:
    // Back to frame 0 with nothing scheduled or posted.
    static void Reset() {
        Engine::Time::Reset();
        Rx::FrameScheduler::Instance().Reset();
        Engine::MainThreadDispatcher::Instance().Clear();
    }
    static void Step(double seconds = 1.0 / 60.0) {
        Engine::Time::BeginFrame(seconds, Engine::Time::RealtimeSinceStartup() + seconds);
        Engine::MainThreadDispatcher::Instance().Drain();
        Rx::FrameScheduler::Instance().RunUpdate();
        Rx::FrameScheduler::Instance().RunLateUpdate();
    }
    static void Steps(int count, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            Step(seconds);
    }
};

// A fixture that starts every test at frame 0 with an empty scheduler.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override { FrameLoop::Reset(); }
    void TearDown() override { FrameLoop::Reset(); }
};

}  // namespace Testing
