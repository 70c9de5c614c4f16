#pragma once

#include <vector>

namespace Di {
class Container;
}

class GameScene;
struct BuiltView;

// The theme's placement on the game: the sky and the fog (the camera), the floor, the ground, the
// walls, the level pieces, the ball, its aiming arrow and its ribbon trail (materials and trail),
// the burst, spark and trail particles, and the screens' accents (titles and main buttons). Each
// element takes its colour from the current theme of the scene's IThemeChangedStream by the index
// of its role (docs/content-format.md, "Themes"); the stream is only listened to, so the themes
// draw nothing beyond the stream's own draws.
class ThemedScene {
public:
    // After the scene's context has started (it provides the theme stream).
    static void Install(GameScene& game, const std::vector<BuiltView>& views, Di::Container& container);
};
