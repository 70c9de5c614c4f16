#pragma once

#include <vector>

struct BuiltView;

// The screens adapted to the device: every view's canvas gets the high-ratio corrector (a screen
// taller than the 9:16 reference grows the canvas's reference height, so nothing is cut at the
// sides; the camera is left to the board framing, which fits the platform to the screen), then the
// elements of the top band move down out of the notch and status bar and those of the bottom band
// up over the home bar. The bands are shares of the screen's height where the layout puts the
// heads-up elements; nothing else moves, so the elements below a moved one keep their gap.
class ScreenAdaptationScene {
public:
    static constexpr float TopBand = 0.9f;        // an element's anchor at or above: SafeAreaTopAdd
    static constexpr float BoardTopBand = 0.75f;  // the board's heads-up block moves as one
    static constexpr float BottomBand = 0.1f;     // at or below: SafeAreaBottomAdd

    // On the views of the view manager (`id` 0 or more); the ad screens drawn over them keep
    // their own layout. Call before the banner's lifts record the elements' places.
    static void Install(const std::vector<BuiltView>& views);
};
