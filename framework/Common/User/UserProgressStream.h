/*
 * Publishes the player's progression and accepts new values: Progress only feeds the subject, and
 * the pipeline built in Init stores the value and emits it, so Init has to run before Progress has
 * any effect.
 */
#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/RepeatableStream.h"
#include "framework/Common/User/IUserLoggedStream.h"
#include "framework/Common/User/IUserProgressStream.h"
#include "rx/Subject.h"

#include <memory>

namespace Common::User {

class UserProgressStream : public Common::Rx::RepeatableStream<std::int32_t>, public IUserProgressStream {
public:
    using Common::Rx::RepeatableStream<std::int32_t>::Subscribe;
    void Progress(std::int32_t progression) override { _subject.OnNext(progression); }

private:
    friend class Di::Access;
    void Init(std::shared_ptr<IUserLoggedStream> userLoggedStream);

    const ::Rx::Subject<std::int32_t> _subject;
};

}  // namespace Common::User
