/*
 * Runs two small labels that hang over objects of the world: one shows a level number, the other a
 * made-up player name. Both are taken from their scene factory by a static Create, which returns
 * null when there is none, and both are filled by Initialize straight after. The level label then
 * pops in, follows its anchor in LateUpdate and pops out through Hide or HideAndDestroy, with its
 * tweens under one id per label. The name label has no pop: it is placed over its target, gets a
 * random name and loses that text when it is disabled.
 */
#include "session/markers/SmallMarkers.h"

#include <utility>

#include "engine/core/Random.h"
#include "engine/scene/ComponentRegistration.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "engine/tween/Tweening.h"
#include "scene/helpers/Helpers.h"
#include "session/markers/MarkerAnimation.h"

namespace wf::session {

// ---- FishLock ----

FishLock* FishLock::Create(int level, Transform* anchor) {
    // The factory is looked up on each call rather than kept, so the label comes from whichever
    // factory is current when it is asked for.
    FishLockFactory* factory = FishLockFactory::Instance();
    // Without a factory in the loaded scenes there is nothing to build from. The error goes to the
    // log and the caller gets null, so callers must test the result before using it.
    if (!factory) {
        Debug::LogError("FishLock.Create: there is no FishLockFactory on the loaded scenes.");
        return nullptr;
    }
    FishLock* lock = factory->Create(nullptr);
    // The factory's result is tested too, since it may be null. Initialize has to come right after
    // creation: it sets the number and the anchor and starts the pop, and a label handed out
    // without it would still have whatever those fields held before.
    if (lock) lock->Initialize(level, anchor);
    return lock;
}

// The transform that is placed and scaled: the canvas group's when there is one, else the label's
// own. Place, Show and Hide all ask here, so the position and the pop act on the same object. The
// group is found in Initialize, so a call made earlier falls back to the label's own transform.
Transform& FishLock::Moved() {
    return _canvasGroup ? _canvasGroup->GetTransform() : GetTransform();
}

// Makes a new or reused label ready. The order matters: Show places the label and starts the pop,
// and for that it needs the canvas group and the anchor, so both are set before it. The number is
// written before the pop too, so the label does not appear with an old one.
void FishLock::Initialize(int level, Transform* anchor) {
    // Looked up again at each use of the label; a missing group leaves the reference empty, and
    // Moved then answers with the label's own transform.
    _canvasGroup.Reset(GetComponent<CanvasGroup>());
    // A null anchor is accepted: the label still pops in, but Place does not move it, so it
    // appears where its transform already stands. Unlike an info tip, it does not fall back to the
    // hero's anchor.
    _anchor.Reset(anchor);
    // The level is written as a plain decimal number, so 7 shows as "7" and 12 as "12", with no
    // range check and no localized wording around it. A label without a text view skips this and
    // still pops in.
    if (Text* text = _text.Get()) text->SetText(std::to_string(level));
    Show();
}

// Projects the anchor's world position to a point for the moved transform and puts the label
// there. When there is no anchor, or the projection reports failure, the label keeps its last
// position. It returns nothing, as its callers, Show and LateUpdate, go on in the same way in both
// cases.
void FishLock::Place() {
    // Read afresh at each call, because the anchor may have gone since the last frame; the
    // reference then gives null and the label stays put.
    Transform* anchor = _anchor.Get();
    Vector2 local;
    // The tests run from left to right: the anchor is checked before its position is read, and the
    // local point is used only after MarkerPoint has reported success and filled it. No earlier
    // position is compared here, so the label is moved every frame, even when the anchor stands
    // still. That differs from the info tip, which skips tiny shifts.
    if (anchor && MarkerPoint(Moved(), anchor->Position(), local)) MoveMarker(Moved(), local);
}

// Follows the anchor after the frame's updates, when the anchor has already moved. Doing it
// earlier in the frame could leave the label one step behind a moving object.
void FishLock::LateUpdate() {
    Place();
}

// Starts the pop from a known state: the old animation is stopped, then the label is placed, then
// the new animation begins. Initialize calls it, and it can be called again on a label that is
// already set up, which replays the pop over the current anchor.
void FishLock::Show() {
    // A pop that is still running under this id, for example a pop out that was cut short by a new
    // Show, would otherwise work on the same scale and fade as the new one.
    Tweening::Kill(TweenId(this));
    // Placed now and not at the next LateUpdate, so that the first visible moment of the pop is
    // already over the anchor.
    Place();
    // The empty callback means that nothing follows the end of the pop. The label has no button to
    // switch on, which is what the info tip uses this callback for.
    PopMarkerIn(Moved(), _canvasGroup, TweenId(this), false, {});
}

// Pops the label out and hands the callback on to the animation, which owns it from here. The
// label is not given back by this alone: a caller that wants it returned to the factory uses
// HideAndDestroy, while one that means to call Show again can stay with Hide. LateUpdate still
// follows the anchor during the pop out, so the label does not hang behind a moving object.
void FishLock::Hide(std::function<void()> callback) {
    PopMarkerOut(Moved(), _canvasGroup, TweenId(this), std::move(callback));
}

// Joins the pop out and the return of the label, so the label is destroyed after the animation and
// not in the middle of it. The caller should drop its pointer after this call, as the label goes
// away on its own at a later moment.
void FishLock::HideAndDestroy() {
    // The callback outlives this call, so it holds a reference that can be tested instead of a
    // bare this pointer.
    Ref<FishLock> self(this);
    Hide([self] {
        // If the label went away during the pop, for instance with its scene, the reference gives
        // null and there is nothing left to destroy.
        if (FishLock* lock = self.Get()) lock->Destroy();
    });
}

// A label can be destroyed while it pops, without going through Hide. The tweens work on its
// transform and canvas group, so they are stopped here by the same id that Show and Hide start
// them with.
void FishLock::OnDestroy() {
    Tweening::Kill(TweenId(this));
}

// ---- AIPlayerNickname ----

const std::vector<std::string>& AIPlayerNickname::Nicknames() {
    // A local static, so the strings are built once, at the first call, and shared by all labels
    // after that. Order has no meaning, because Initialize picks by a random index, and the list
    // can grow or shrink without other changes as the pick uses its size. It must not become
    // empty, since the pick reads an element without a test. A name listed twice would simply come
    // up twice as often. The names are shown as they are written here, without localization.
    static const std::vector<std::string> nicknames = {"Nerd",
                                                       "Papito",
                                                       "Rainbow",
                                                       "Honeybun",
                                                       "Candy",
                                                       "Smiley",
                                                       "Cookie Dough",
                                                       "Sugar",
                                                       "Pickles",
                                                       "Biscuit",
                                                       "Muffin",
                                                       "Peanut",
                                                       "Pumpkin",
                                                       "Sprout",
                                                       "Noodle",
                                                       "Waffle",
                                                       "Pepper",
                                                       "Buttons",
                                                       "Bubbles",
                                                       "Cupcake",
                                                       "Dumpling",
                                                       "Gizmo",
                                                       "Jellybean",
                                                       "Marshmallow",
                                                       "Nugget",
                                                       "Popcorn",
                                                       "Pretzel",
                                                       "Sparky",
                                                       "Taco",
                                                       "Twinkie",
                                                       "Zippy",
                                                       "Bean",
                                                       "Blaze",
                                                       "Bolt",
                                                       "Breeze",
                                                       "Chip",
                                                       "Cinnamon",
                                                       "Clover",
                                                       "Comet",
                                                       "Cricket",
                                                       "Daisy",
                                                       "Dash",
                                                       "Dot",
                                                       "Ember",
                                                       "Fizz",
                                                       "Flash",
                                                       "Frosty",
                                                       "Fudge",
                                                       "Ginger",
                                                       "Goober",
                                                       "Gumdrop",
                                                       "Hiccup",
                                                       "Honey",
                                                       "Jinx",
                                                       "Kiwi",
                                                       "Lemon",
                                                       "Lolly",
                                                       "Mango",
                                                       "Maple",
                                                       "Mochi",
                                                       "Moose",
                                                       "Nacho",
                                                       "Nimbus",
                                                       "Olive",
                                                       "Pebble",
                                                       "Pixel",
                                                       "Pogo",
                                                       "Puddle",
                                                       "Quill",
                                                       "Radish",
                                                       "Rascal",
                                                       "Ripple",
                                                       "Rocket",
                                                       "Rusty",
                                                       "Sassy",
                                                       "Scout",
                                                       "Shadow",
                                                       "Skipper",
                                                       "Snickers",
                                                       "Sparrow",
                                                       "Spud",
                                                       "Squirt",
                                                       "Sunny",
                                                       "Tater",
                                                       "Teacup",
                                                       "Thistle",
                                                       "Toffee",
                                                       "Tumble",
                                                       "Turbo",
                                                       "Twix",
                                                       "Velvet",
                                                       "Whiskers",
                                                       "Widget",
                                                       "Wiggles",
                                                       "Yoyo",
                                                       "Ziggy",
                                                       "Acorn",
                                                       "Almond",
                                                       "Apricot",
                                                       "Banjo",
                                                       "Basil",
                                                       "Berry",
                                                       "Blinky",
                                                       "Blossom",
                                                       "Boomer",
                                                       "Bramble",
                                                       "Brownie",
                                                       "Buckeye",
                                                       "Bumble",
                                                       "Butterscotch",
                                                       "Cashew",
                                                       "Chestnut",
                                                       "Chili",
                                                       "Cocoa",
                                                       "Coconut",
                                                       "Cosmo",
                                                       "Crumble",
                                                       "Cubby",
                                                       "Custard",
                                                       "Dandelion",
                                                       "Dizzy",
                                                       "Doodle",
                                                       "Echo",
                                                       "Fable",
                                                       "Fern",
                                                       "Fig",
                                                       "Flapjack",
                                                       "Flicker",
                                                       "Fluffy",
                                                       "Frodo",
                                                       "Gadget",
                                                       "Glimmer",
                                                       "Goblin",
                                                       "Gravy",
                                                       "Hazel",
                                                       "Hopper",
                                                       "Jambo",
                                                       "Jasper",
                                                       "Jelly",
                                                       "Jiggles",
                                                       "Juniper",
                                                       "Kazoo",
                                                       "Kernel",
                                                       "Kipper",
                                                       "Lentil",
                                                       "Licorice",
                                                       "Lucky",
                                                       "Lumpy",
                                                       "Meatball",
                                                       "Minty",
                                                       "Misty",
                                                       "Muddy",
                                                       "Mumble",
                                                       "Nutmeg",
                                                       "Oreo",
                                                       "Paprika",
                                                       "Patches",
                                                       "Peaches",
                                                       "Pesto",
                                                       "Pickle",
                                                       "Piper",
                                                       "Pistachio",
                                                       "Plum",
                                                       "Pookie",
                                                       "Poppy",
                                                       "Porkchop",
                                                       "Puff",
                                                       "Quacker",
                                                       "Quinoa",
                                                       "Raisin",
                                                       "Ranger",
                                                       "Rebel",
                                                       "Ruffles",
                                                       "Saffron",
                                                       "Scooter",
                                                       "Sesame",
                                                       "Skittles",
                                                       "Slinky",
                                                       "Smudge",
                                                       "Snappy",
                                                       "Snowball",
                                                       "Sparkle",
                                                       "Speedy",
                                                       "Spike",
                                                       "Spinner",
                                                       "Sprinkles",
                                                       "Squeaky",
                                                       "Stardust",
                                                       "Sundae",
                                                       "Taffy",
                                                       "Tango",
                                                       "Tinker",
                                                       "Toast",
                                                       "Topaz",
                                                       "Truffle",
                                                       "Tulip",
                                                       "Twiggy",
                                                       "Vanilla",
                                                       "Wasabi",
                                                       "Wobble",
                                                       "Zest",
                                                       "Zucchini",
                                                       "Happy Otter",
                                                       "Happy Panda",
                                                       "Happy Turtle",
                                                       "Happy Badger",
                                                       "Happy Falcon",
                                                       "Happy Walrus",
                                                       "Happy Pirate",
                                                       "Happy Sailor",
                                                       "Happy Captain",
                                                       "Happy Ninja",
                                                       "Happy Wizard",
                                                       "Happy Knight",
                                                       "Happy Goose",
                                                       "Happy Parrot",
                                                       "Happy Pelican",
                                                       "Happy Lobster",
                                                       "Happy Crab",
                                                       "Happy Squid",
                                                       "Happy Seal",
                                                       "Happy Fox",
                                                       "Sleepy Otter",
                                                       "Sleepy Panda",
                                                       "Sleepy Turtle",
                                                       "Sleepy Badger",
                                                       "Sleepy Falcon",
                                                       "Sleepy Walrus",
                                                       "Sleepy Pirate",
                                                       "Sleepy Sailor",
                                                       "Sleepy Captain",
                                                       "Sleepy Ninja",
                                                       "Sleepy Wizard",
                                                       "Sleepy Knight",
                                                       "Sleepy Goose",
                                                       "Sleepy Parrot",
                                                       "Sleepy Pelican",
                                                       "Sleepy Lobster",
                                                       "Sleepy Crab",
                                                       "Sleepy Squid",
                                                       "Sleepy Seal",
                                                       "Sleepy Fox",
                                                       "Grumpy Otter",
                                                       "Grumpy Panda",
                                                       "Grumpy Turtle",
                                                       "Grumpy Badger",
                                                       "Grumpy Falcon",
                                                       "Grumpy Walrus",
                                                       "Grumpy Pirate",
                                                       "Grumpy Sailor",
                                                       "Grumpy Captain",
                                                       "Grumpy Ninja",
                                                       "Grumpy Wizard",
                                                       "Grumpy Knight",
                                                       "Grumpy Goose",
                                                       "Grumpy Parrot",
                                                       "Grumpy Pelican",
                                                       "Grumpy Lobster",
                                                       "Grumpy Crab",
                                                       "Grumpy Squid",
                                                       "Grumpy Seal",
                                                       "Grumpy Fox",
                                                       "Lucky Otter",
                                                       "Lucky Panda",
                                                       "Lucky Turtle",
                                                       "Lucky Badger",
                                                       "Lucky Falcon",
                                                       "Lucky Walrus",
                                                       "Lucky Pirate",
                                                       "Lucky Sailor",
                                                       "Lucky Captain",
                                                       "Lucky Ninja",
                                                       "Lucky Wizard",
                                                       "Lucky Knight",
                                                       "Lucky Goose",
                                                       "Lucky Parrot",
                                                       "Lucky Pelican",
                                                       "Lucky Lobster",
                                                       "Lucky Crab",
                                                       "Lucky Squid",
                                                       "Lucky Seal",
                                                       "Lucky Fox",
                                                       "Brave Otter",
                                                       "Brave Panda",
                                                       "Brave Turtle",
                                                       "Brave Badger",
                                                       "Brave Falcon",
                                                       "Brave Walrus",
                                                       "Brave Pirate",
                                                       "Brave Sailor",
                                                       "Brave Captain",
                                                       "Brave Ninja",
                                                       "Brave Wizard",
                                                       "Brave Knight",
                                                       "Brave Goose",
                                                       "Brave Parrot",
                                                       "Brave Pelican",
                                                       "Brave Lobster",
                                                       "Brave Crab",
                                                       "Brave Squid",
                                                       "Brave Seal",
                                                       "Brave Fox",
                                                       "Tiny Otter",
                                                       "Tiny Panda",
                                                       "Tiny Turtle",
                                                       "Tiny Badger",
                                                       "Tiny Falcon",
                                                       "Tiny Walrus",
                                                       "Tiny Pirate",
                                                       "Tiny Sailor",
                                                       "Tiny Captain",
                                                       "Tiny Ninja",
                                                       "Tiny Wizard",
                                                       "Tiny Knight",
                                                       "Tiny Goose",
                                                       "Tiny Parrot",
                                                       "Tiny Pelican",
                                                       "Tiny Lobster",
                                                       "Tiny Crab",
                                                       "Tiny Squid",
                                                       "Tiny Seal",
                                                       "Tiny Fox",
                                                       "Mighty Otter",
                                                       "Mighty Panda",
                                                       "Mighty Turtle",
                                                       "Mighty Badger",
                                                       "Mighty Falcon",
                                                       "Mighty Walrus",
                                                       "Mighty Pirate",
                                                       "Mighty Sailor",
                                                       "Mighty Captain",
                                                       "Mighty Ninja",
                                                       "Mighty Wizard",
                                                       "Mighty Knight",
                                                       "Mighty Goose",
                                                       "Mighty Parrot",
                                                       "Mighty Pelican",
                                                       "Mighty Lobster",
                                                       "Mighty Crab",
                                                       "Mighty Squid",
                                                       "Mighty Seal",
                                                       "Mighty Fox",
                                                       "Silly Otter",
                                                       "Silly Panda",
                                                       "Silly Turtle",
                                                       "Silly Badger",
                                                       "Silly Falcon",
                                                       "Silly Walrus",
                                                       "Silly Pirate",
                                                       "Silly Sailor",
                                                       "Silly Captain",
                                                       "Silly Ninja",
                                                       "Silly Wizard",
                                                       "Silly Knight",
                                                       "Silly Goose",
                                                       "Silly Parrot",
                                                       "Silly Pelican",
                                                       "Silly Lobster",
                                                       "Silly Crab",
                                                       "Silly Squid",
                                                       "Silly Seal",
                                                       "Silly Fox",
                                                       "Jolly Otter",
                                                       "Jolly Panda",
                                                       "Jolly Turtle",
                                                       "Jolly Badger",
                                                       "Jolly Falcon",
                                                       "Jolly Walrus",
                                                       "Jolly Pirate",
                                                       "Jolly Sailor",
                                                       "Jolly Captain",
                                                       "Jolly Ninja",
                                                       "Jolly Wizard",
                                                       "Jolly Knight",
                                                       "Jolly Goose",
                                                       "Jolly Parrot",
                                                       "Jolly Pelican",
                                                       "Jolly Lobster",
                                                       "Jolly Crab",
                                                       "Jolly Squid",
                                                       "Jolly Seal",
                                                       "Jolly Fox",
                                                       "Fuzzy Otter",
                                                       "Fuzzy Panda",
                                                       "Fuzzy Turtle",
                                                       "Fuzzy Badger",
                                                       "Fuzzy Falcon",
                                                       "Fuzzy Walrus",
                                                       "Fuzzy Pirate",
                                                       "Fuzzy Sailor",
                                                       "Fuzzy Captain",
                                                       "Fuzzy Ninja",
                                                       "Fuzzy Wizard",
                                                       "Fuzzy Knight",
                                                       "Fuzzy Goose",
                                                       "Fuzzy Parrot",
                                                       "Fuzzy Pelican",
                                                       "Fuzzy Lobster",
                                                       "Fuzzy Crab",
                                                       "Fuzzy Squid",
                                                       "Fuzzy Seal",
                                                       "Fuzzy Fox",
                                                       "Sneaky Otter",
                                                       "Sneaky Panda",
                                                       "Sneaky Turtle",
                                                       "Sneaky Badger",
                                                       "Sneaky Falcon",
                                                       "Sneaky Walrus",
                                                       "Sneaky Pirate",
                                                       "Sneaky Sailor",
                                                       "Sneaky Captain",
                                                       "Sneaky Ninja",
                                                       "Sneaky Wizard",
                                                       "Sneaky Knight",
                                                       "Sneaky Goose",
                                                       "Sneaky Parrot",
                                                       "Sneaky Pelican",
                                                       "Sneaky Lobster",
                                                       "Sneaky Crab",
                                                       "Sneaky Squid",
                                                       "Sneaky Seal",
                                                       "Sneaky Fox",
                                                       "Speedy Otter",
                                                       "Speedy Panda",
                                                       "Speedy Turtle",
                                                       "Speedy Badger",
                                                       "Speedy Falcon",
                                                       "Speedy Walrus",
                                                       "Speedy Pirate",
                                                       "Speedy Sailor",
                                                       "Speedy Captain",
                                                       "Speedy Ninja",
                                                       "Speedy Wizard",
                                                       "Speedy Knight",
                                                       "Speedy Goose",
                                                       "Speedy Parrot",
                                                       "Speedy Pelican",
                                                       "Speedy Lobster",
                                                       "Speedy Crab",
                                                       "Speedy Squid",
                                                       "Speedy Seal",
                                                       "Speedy Fox",
                                                       "Cosmic Otter",
                                                       "Cosmic Panda",
                                                       "Cosmic Turtle",
                                                       "Cosmic Badger",
                                                       "Cosmic Falcon",
                                                       "Cosmic Walrus",
                                                       "Cosmic Pirate",
                                                       "Cosmic Sailor",
                                                       "Cosmic Captain",
                                                       "Cosmic Ninja",
                                                       "Cosmic Wizard",
                                                       "Cosmic Knight",
                                                       "Cosmic Goose",
                                                       "Cosmic Parrot",
                                                       "Cosmic Pelican",
                                                       "Cosmic Lobster",
                                                       "Cosmic Crab",
                                                       "Cosmic Squid",
                                                       "Cosmic Seal",
                                                       "Cosmic Fox",
                                                       "Rusty Otter",
                                                       "Rusty Panda",
                                                       "Rusty Turtle",
                                                       "Rusty Badger",
                                                       "Rusty Falcon",
                                                       "Rusty Walrus",
                                                       "Rusty Pirate",
                                                       "Rusty Sailor",
                                                       "Rusty Captain",
                                                       "Rusty Ninja",
                                                       "Rusty Wizard",
                                                       "Rusty Knight"};
    // Handing out a reference avoids copying several hundred strings for each label. It stays
    // valid until the program ends, and being const it keeps callers from changing the shared
    // list.
    return nicknames;
}

AIPlayerNickname* AIPlayerNickname::Create(Transform* target) {
    // This label has a factory of its own, separate from that of the level label, so a scene may
    // offer one and lack the other.
    AIPlayerNicknameFactory* factory = AIPlayerNicknameFactory::Instance();
    // Same rule as for the level label: a missing factory is logged and gives null, and the caller
    // carries on without a label.
    if (!factory) {
        Debug::LogError("AIPlayerNickname.Create: there is no AIPlayerNicknameFactory on the loaded scenes.");
        return nullptr;
    }
    AIPlayerNickname* label = factory->Create(nullptr);
    // Initialize sets the target and picks the name, so each label handed out by Create gets a
    // fresh random name, including one that has been used before. The null test covers a factory
    // that gives no label.
    if (label) label->Initialize(target);
    return label;
}

// Ties the label to its target, places it and gives it a name. The target may be null: the label
// then gets its name but is not moved. Calling this again on the same label picks another name, so
// it is not a way to change the target and keep the old name.
void AIPlayerNickname::Initialize(Transform* target) {
    _target.Reset(target);
    // Sibling order exists only under a parent, so the step is left out for a label without one.
    // Being first puts the label ahead of the other children in its parent's order, including
    // labels that were added earlier.
    if (GetTransform().Parent()) GetTransform().SetAsFirstSibling();
    // Done before the text is set, so the new name does not show up at the place where a reused
    // label stood last.
    Place();
    std::string name;
    // One draw decides the kind of name: 0.73 takes one from the list, while 0.2 gives a numbered
    // one. The comparison is strict, so exactly 0.5 also gives a number. Names already in use are
    // not looked at, so two labels can show the same one.
    if (Random::Value() > 0.5f) {
        const std::vector<std::string>& names = Nicknames();
        // The upper bound passed is the list's size, one more than the last valid index, so the
        // pick relies on Range leaving its upper bound out. With 474 names the index must lie
        // between 0 and 473. The size is cast to int so that both bounds have one type, and the
        // result is cast back for indexing.
        name = names[static_cast<std::size_t>(Random::Range(0, static_cast<int>(names.size())))];
    } else {
        // The bounds are constants of the class, and the drawn number is appended without padding:
        // a draw of 58 would read "Player 58". The word "Player" is fixed text and does not go
        // through localization.
        name = "Player " + std::to_string(Random::Range(kMinNumber, kMaxNumber));
    }
    // This is the last use of the local name, so it is moved instead of copied. A label without a
    // text view still has its target and its place, but shows no name.
    if (Text* text = _text.Get()) text->SetText(std::move(name));
}

// Puts the label at the target's world position plus an offset. It can be called at any time after
// Initialize, and before it as well: with no target it just returns.
void AIPlayerNickname::Place() {
    Transform* target = _target.Get();
    // A target that is switched off, itself or through one of its parents, is not followed, so the
    // label rests at its last place until the target is active again. The null test comes first,
    // because the second test reads the target's object.
    if (!target || !target->GetGameObject().ActiveInHierarchy()) return;
    // The offset is added in world space, before the point is projected. With a target at (3, 0,
    // 5) and an offset of (0, 2, 0), the point that gets projected is (3, 2, 5), so the distance
    // seen on screen between target and label depends on the camera. The label's own transform is
    // moved here, as this type has no canvas group to choose instead.
    scene::Helpers::PlaceWorldToRectPoint(GetTransform(), target->Position() + _offset, _placement);
}

// Empties the text as the label is switched off, so that a label taken into use again cannot show
// the name of its former target for a moment. Code that only switches a label off and on must call
// Initialize again, since the old name is not stored anywhere in this type's code here, and that
// call draws a new one.
void AIPlayerNickname::OnDisable() {
    // The text view is tested because a label may have been set up without one, or may have lost
    // it while its object is being taken down.
    if (Text* text = _text.Get()) text->SetText({});
}

}  // namespace wf::session

// Each label is registered along with its factory, because Create needs both: the factory to be
// found in the scene and the label for it to hand out. The lines stand outside the namespace,
// hence the full names.
WF_COMPONENT(wf::session::FishLock, "FishLock");
WF_COMPONENT(wf::session::FishLockFactory, "FishLockFactory");
WF_COMPONENT(wf::session::AIPlayerNickname, "AIPlayerNickname");
WF_COMPONENT(wf::session::AIPlayerNicknameFactory, "AIPlayerNicknameFactory");
