#include "tools/wrenfall/PetWatch.h"

#include "engine/core/Culture.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/serialization/Enum.h"
#include "engine/system/Log.h"
#include "equipment/pets/CharacterPetController.h"
#include "equipment/pets/CharacterPetOffers.h"
#include "equipment/pets/CharacterPetSpawnPoint.h"
#include "screens/pets/PetScreen.h"
#include "session/location/Location.h"
#include "session/player/PlayerCharacter.h"
#include "tools/wrenfall/CachedCast.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/OutfitText.h"
#include "tools/wrenfall/PlayLine.h"
#include "ui/screens/UIScreenLayout.h"

namespace wf::tools {

namespace {

using equipment::CharacterPetOfferController;
using storage::CharacterPetSpawnPointId;

std::string Seconds(float seconds) {
    return Format(CultureInfo::Invariant(), "{0:0.#} s", seconds);
}

session::PlayerCharacter* Hero() {
    session::Location* location = session::Location::Instance();
    return location ? location->GetPlayerCharacter() : nullptr;
}

}  // namespace

void PetWatch::Clear() {
    _connections.clear();
    _ridden = CharacterPetSpawnPointId::None();
    _heroSeen = false;
    _hero.Reset(nullptr);
    _points.clear();
}

void PetWatch::Watch(const FrameObjects& appeared) {
    for (CharacterPetOfferController* controller : ComponentsOf<CharacterPetOfferController>(appeared)) {
        _connections.push_back(
            controller->OfferCreated.Connect([this](const std::string& key, float seconds) {
                _rentalSeen = true;
                Tell("the pet " + key + " is rented for " + Seconds(seconds));
            }));
        _connections.push_back(controller->OfferExpired.Connect([](const std::string& key) {
            Tell("the rental of " + key + " runs out; its cooldown is " +
                 Seconds(CharacterPetOfferController::GetActiveCooldown(key)));
        }));
    }
    for (equipment::CharacterPetSpawnPoint* point : ComponentsOf<equipment::CharacterPetSpawnPoint>(appeared))
        _points.emplace_back(Ref<Object>(point), point->ShownPet() != nullptr);

    screens::PetScreen* screen = FindScreen<screens::PetScreen>();
    if (screen && screen != _screen.Get() && screen->ScreenHandle()) {
        const equipment::PetScreenInput& input = screen->Input();
        Tell(Format(CultureInfo::Invariant(), "the pet screen offers {0} for {1} min{2}",
                    CharacterPetSpawnPointId::Serialize(input.PetType), input.Time,
                    input.FreePet ? ", free this time" : ", for a video or a ticket"));
        _screen.Reset(screen);
    }
    screens::PetVipScreen* vip = FindScreen<screens::PetVipScreen>();
    if (vip && vip != _vipScreen.Get() && vip->ScreenHandle()) {
        const equipment::PetVipScreenInput& input = vip->Input();
        Tell(Format(CultureInfo::Invariant(), "the VIP pet screen offers {0}{1}{2}",
                    CharacterPetSpawnPointId::Serialize(input.PetType),
                    input.FreePet ? ", free for subscribers" : ", for a video or a ticket",
                    input.HasPet ? ", or to take the ridden pet off" : ""));
        _vipScreen.Reset(vip);
    }

    session::PlayerCharacter* hero = Hero();
    if (!hero) return;
    const CharacterPetSpawnPointId ridden = hero->GetCurrentPet();
    // A level change brings a new hero, on foot until the rental mounts it: it starts the comparison anew.
    if (_hero.Get() != hero) _heroSeen = false;
    _hero.Reset(hero);
    if (_heroSeen && !(ridden == _ridden)) {
        if (ridden.IsNone()) {
            Tell(Format(CultureInfo::Invariant(), "the hero gets off the pet and walks (speed {0:0.00})",
                        hero->Agent() ? hero->Agent()->speed() : 0.0f));
        } else {
            const session::ICharacterPetRider* rider = hero->PetRider();
            Tell(Format(CultureInfo::Invariant(), "the hero rides {0} ({1}, speed {2:0.00}), wearing {3}",
                        CharacterPetSpawnPointId::Serialize(ridden),
                        ser::NameOrNumber(rider ? rider->MountAction() : settings::CharacterAction::Walking),
                        hero->Agent() ? hero->Agent()->speed() : 0.0f, OutfitText(*hero->gameObject())));
        }
    }
    _ridden = ridden;
    _heroSeen = true;

    for (auto& [object, shown] : _points) {
        auto* point = CachedCast<equipment::CharacterPetSpawnPoint>(object.Get());
        if (!point) continue;
        equipment::CharacterPet* pet = point->ShownPet();
        if (_rentalSeen && pet && !shown) {
            const std::string key = CharacterPetSpawnPointId::Serialize(point->Type());
            Tell(pet->IsSleeping() ? "the pet " + key + " is back at its spawn point, asleep for " +
                                         Seconds(point->Timer() ? point->Timer()->SecondsLeft() : 0.0f)
                                   : "the pet " + key + " waits at its spawn point");
        }
        shown = pet != nullptr;
    }
}

}  // namespace wf::tools
