#pragma once

#include "game/Bot/Bot.h"

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

class VarnelGame;

namespace Varnel {

struct AutoPlayerSettings {
    std::uint64_t seed = 1;
    double rewardedRate = 0.3;  // share of end-of-game screens on which the rewarded button is pressed
    double watchRate = 0.8;     // share of simulated videos watched to the end
    double thinkTime = 0.4;     // s the bot waits before each tap or shot
};

// How the bot reaches the ad network's videos: whether a rewarded video is on screen, and the
// answer to it (true: watched to its end, false: closed). Empty: only the editor's simulated video
// and its buttons.
struct AutoPlayerAds {
    std::function<bool()> rewardedPending;
    std::function<void(bool watched)> answerRewarded;
};

// Plays the game as a person would, one decision per frame: taps Play on the home screen, shoots
// through the launcher on the game board, and on the end-of-game screens either lets the
// countdown run or presses the rewarded button, then answers the simulated video.
class AutoPlayer {
public:
    AutoPlayer(VarnelGame& game, const AutoPlayerSettings& settings, AutoPlayerAds ads = {});

    // Call once a frame, before the scene's update.
    void Frame();
    int Shots() const { return _shots; }

private:
    bool Tap(const char* button);
    void Shoot();

    VarnelGame& _game;
    AutoPlayerSettings _settings;
    AutoPlayerAds _ads;
    double _videoSince = -1.0;  // game seconds; the rewarded video on screen since then
    Bot _bot;
    std::vector<Engine::GameObject*> _scratch;
    std::mt19937_64 _random;
    int _lastView = -1;
    double _viewSince = 0.0;  // game seconds
    double _readySince = -1.0;
    bool _decided = false;  // on the current end-of-game screen
    int _shots = 0;
};

}  // namespace Varnel
