#pragma once

#include <cstdint>
#include <unordered_map>

namespace Engine {

// Which keys went down in the current frame, for debug shortcuts: the window reports each key
// press, per-frame code asks. Keys are the window's key codes, a letter key being its lowercase
// character ('r'). Main thread only.
class Keyboard {
public:
    static Keyboard& Instance();

    // A key went down now (in the frame Time::FrameCount() names); repeats are not presses.
    void KeyDown(std::int32_t key);
    bool WentDown(std::int32_t key) const;
    // Forgets every press (tests).
    void Reset();

private:
    std::unordered_map<std::int32_t, std::int64_t> _downFrame;
};

}  // namespace Engine
