#pragma once

#include <string>

// The arcade score after one change.
class ScoreData {
public:
    ScoreData() = default;
    ScoreData(int current, int best, int scored, bool grouped)
        : _current(current), _best(best), _scored(scored), _grouped(grouped) {}

    // Score of the running game.
    int Current() const { return _current; }
    // Best score ever reached on this device.
    int Best() const { return _best; }
    // Points added by the change (0 for the first value and after a reset).
    int Scored() const { return _scored; }
    // The points are one frame's removed objects rather than a single bonus.
    bool Grouped() const { return _grouped; }

    // "Current: 10, Best: 40, Scored: 5, Grouped: True".
    std::string ToString() const;

    friend bool operator==(const ScoreData&, const ScoreData&) = default;

private:
    int _current = 0;
    int _best = 0;
    int _scored = 0;
    bool _grouped = false;
};
