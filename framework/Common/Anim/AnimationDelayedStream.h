#pragma once

#include "framework/Common/Anim/AnimationData.h"
#include "framework/Common/Rx/SimpleStream.h"
#include "rx/Observable.h"

namespace Common::Rx {

// A stream whose values each wait for an animation: a value starts the clip from its beginning
// and is emitted once the clip has stopped playing. A newer value abandons the older one and
// restarts the clip. Without an animation component the values pass at once.
template <class T>
class AnimationDelayedStream : public SimpleStream<T> {
protected:
    // Called from a subclass's injection method instead of SetObservable.
    template <::Rx::ObservableSource S>
    requires std::same_as<::Rx::ValueOf<S>, T>
    void SetAnimation(AnimationData animation, const S& playStream) {
        auto ended = ::Rx::Defer([animation] {
            auto routine = animation.WhilePlaying();
            return routine ? FromRoutine(*routine) : ::Rx::Return(::Rx::Unit{});
        });
        this->SetObservable(::Rx::AsObservable(playStream).SelectSwitch([animation, ended](const T& value) {
            return ::Rx::Defer([animation, ended, value] {
                animation.Rewind();
                animation.Play();
                return ended.Select([value](::Rx::Unit) { return value; });
            });
        }));
    }
};

}  // namespace Common::Rx
