#pragma once
// A backpack as a product: granting it collects the backpack in the player state (marked new), adds its
// capacity bonus to the earned bag space, updates the hero's bag limit and sends "backpack_purchase".
// A backpack the player already owns adds nothing again: a restore, or a purchase the platform answers
// with AlreadyOwned, must not pay out the bag places twice.

#include <string>

#include "engine/scene/Transform.h"

namespace wf::settings {
class BackpackDescriptor;
}

namespace wf::screens {

// A grantable thing: a purchase, a reward or a video hands it to the player.
class IProduct {
public:
    virtual ~IProduct() = default;
    virtual int Amount() const = 0;
    // Gives it to the player; source is where an in-game spawn starts (the hero), placement goes to
    // analytics.
    virtual void Give(Transform* source, const std::string& placement, bool inGameSpawn) = 0;
};

class BackpackProduct final : public IProduct {
public:
    BackpackProduct() = default;
    explicit BackpackProduct(const settings::BackpackDescriptor& backpack);

    const std::string& BackpackId() const { return _backpackId; }
    int Amount() const override { return _amount; }
    // "+" and the capacity bonus.
    std::string Text() const { return "+" + std::to_string(_amount); }
    // True when the backpack was new to the player (and so granted); false when it was owned or there is
    // no player save.
    bool Grant(const std::string& placement);
    void Give(Transform* source, const std::string& placement, bool inGameSpawn) override;

private:
    std::string _backpackId;
    int _amount = 0;
};

}  // namespace wf::screens
