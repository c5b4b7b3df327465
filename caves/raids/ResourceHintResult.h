#pragma once
// What a hint screen asks its opener to show next, and the openers of the raid portals' neighbouring
// screens: the glyph information screen and the glyphs hint, which belong to higher layers (the portal's
// scene names a component that implements each, or code sets one), and the dungeon selection (the game's
// unless code sets another).

#include <cstdint>
#include <functional>

namespace wf::caves {

enum class ResourceHintResult : std::int32_t {
    None = 0,
    ShowRaidsPortal = 1,
    ShowRebornPlate = 2,
    ShowHubTrader = 3,
    ShowShardsStore = 4,
};

// The information screen about the two glyph kinds, with its find-glyph buttons; `hintRequested` runs
// when the player presses one (before the screen closes).
class IGlyphInfoScreen {
public:
    virtual ~IGlyphInfoScreen() = default;
    virtual void Show(std::function<void()> hintRequested) = 0;
};

// The hint screen that tells where glyphs come from; its answer reaches the callback.
class IGlyphsHint {
public:
    virtual ~IGlyphsHint() = default;
    virtual void Show(std::function<void(ResourceHintResult)> answered) = 0;
};

// Turns a hint screen's answer into a look at the place it names (the gameplay camera flies there from the
// hero and back); the world-space UI implements it and hands it to the portals as their scenes load.
class IHintResultProcessor {
public:
    virtual ~IHintResultProcessor() = default;
    virtual void PostProcessResult(ResourceHintResult result) = 0;
};

// Dungeon selection as the arena portal sees it.
class IDungeonSelection {
public:
    virtual ~IDungeonSelection() = default;
    // The designer switch is on and its unlock mission is completed.
    virtual bool DungeonSelectionAvailable() = 0;
    // Opens the dungeon selection screen, which enters the chosen dungeon itself.
    virtual void ShowDungeonSelection() = 0;
};

}  // namespace wf::caves
