#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/IUserProgressPushed.h"
#include "framework/Common/User/IUserProgressStream.h"
#include "rx/Subject.h"

#include <memory>

namespace Common::User {

// The logged user's progression, then each one pushed while a user is logged. Storing a pushed
// progression on the user is UserProgressController's part.
class UserProgressStream : public Common::Rx::RepeatableStream<std::int32_t>,
                           public IUserProgressStream,
                           public IUserProgressPushed {
public:
    using Common::Rx::RepeatableStream<std::int32_t>::Subscribe;
    void Progress(std::int32_t progression) override { _subject.OnNext(progression); }
    ::Rx::Observable<std::int32_t> OnProgressPushed() const override { return _subject.AsObservable(); }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IUserLoggedStream> userLoggedStream);

    const ::Rx::Subject<std::int32_t> _subject;
};

}  // namespace Common::User
