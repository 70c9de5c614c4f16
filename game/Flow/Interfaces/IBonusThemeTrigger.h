#pragma once

// Switches the scene to the bonus theme; the level runtime calls it when a bonus platform (one
// without level objects) is spawned. The theme stream implements it.
class IBonusThemeTrigger {
public:
    virtual ~IBonusThemeTrigger() = default;
    virtual void BonusTheme() = 0;
};
