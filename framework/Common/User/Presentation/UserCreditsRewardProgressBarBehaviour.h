#pragma once

#include "di/Access.h"
#include "framework/Common/Rx/Presentation/ObservableBehaviour.h"
#include "framework/Common/Rx/Presentation/ProgressBarBehaviour.h"
#include "framework/Common/User/ICreditsRewardConfigStream.h"
#include "framework/Common/User/IUserProgressStream.h"

#include <memory>

namespace Common::UI {

// How far the player is into the current credit-reward cycle: (progression mod step) / step on
// the progress bar of its object; hidden when the cycle has no length. With animation, the bar
// moves from the previous fraction to the new one as the scene raises the ratio from 0 to 1;
// with `showFullProgress`, a cycle just completed shows full instead of empty.
class UserCreditsRewardProgressBarBehaviour : public Common::Rx::ObservableBehaviour<float> {
public:
    static constexpr float Tolerance = 0.001f;

    struct Settings {
        bool useAnimation = false;
        bool showFullProgress = false;
    };
    UserCreditsRewardProgressBarBehaviour() = default;
    explicit UserCreditsRewardProgressBarBehaviour(Settings settings) : _settings(settings) {}
    std::unique_ptr<Engine::Component> Clone() const override { return nullptr; }

    float ProgressRatio() const { return _progressRatio; }
    void SetProgressRatio(float ratio) { _progressRatio = ratio; }
    void SetProgression(float progress);

protected:
    void Awake() override;

private:
    friend class Di::Access;
    void Init(std::shared_ptr<User::IUserProgressStream> userProgressStream,
              std::shared_ptr<User::ICreditsRewardConfigStream> creditsRewardConfigStream);

    Settings _settings;
    float _progressRatio = 0.0f;
    ProgressBarBehaviour* _progressBarBehaviour = nullptr;
};

}  // namespace Common::UI
