#pragma once

#include "di/Access.h"
#include "framework/Android/BackKeySource.h"
#include "framework/Android/INativeBackClickEnableStream.h"
#include "framework/Android/IOnNativeBackClickedAsObservable.h"
#include "framework/Common/Rx/SharedStream.h"

#include <memory>

namespace Android {

// Polls the back key once per frame for every listener together: a press in a frame in which
// the back key is accepted comes out one frame later.
class OnNativeBackClickedAsObservable : public Common::Rx::SharedStream<::Rx::Unit>,
                                        public IOnNativeBackClickedAsObservable {
public:
    using Common::Rx::SharedStream<::Rx::Unit>::Subscribe;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<INativeBackClickEnableStream> nativeBackClickEnableStream,
              std::shared_ptr<BackKeySource> backKey);
};

}  // namespace Android
