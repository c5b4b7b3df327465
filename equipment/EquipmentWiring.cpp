/*
 * Installs in the game manager a maker that holds the wardrobe screen and the store function, and
 * builds a new controller from the current settings and the registered save on each call.
 */
#include "equipment/EquipmentWiring.h"

#include <memory>

#include "engine/system/Log.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "session/manager/GameManager.h"
#include "settings/GameSettings.h"

#include "storage/save/SaveGroups.h"

namespace wf::equipment {

namespace {

class WardrobeControllerMaker final : public session::IWardrobeControllerMaker {
public:
    WardrobeControllerMaker(std::shared_ptr<IWardrobeScreen> screen, WardrobeStoreMaker makeStore)
        : _screen(std::move(screen)), _makeStore(std::move(makeStore)) {}

    std::unique_ptr<session::IWardrobeControllerBase> Make() override {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        // Looked up here and not at wiring time, so the maker can be installed before settings or
        // a save exist.
        std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
        if (!settings || !save) {
            Debug::LogError("WardrobeController: no settings or save; the wardrobe is not available.");
            return nullptr;
        }
        // The screen is passed as a copy because all controllers share it; moving it would leave
        // the next one without a screen. The store is asked for anew each time.
        return std::make_unique<WardrobeController>(settings->WardrobeSettings(), std::move(save),
                                                    _makeStore ? _makeStore() : nullptr, _screen);
    }

private:
    std::shared_ptr<IWardrobeScreen> _screen;
    WardrobeStoreMaker _makeStore;
};

}  // namespace

void WireEquipmentHooks(std::shared_ptr<IWardrobeScreen> wardrobeScreen, WardrobeStoreMaker makeStore) {
    session::GameManager::SetWardrobeControllerMaker(
        std::make_shared<WardrobeControllerMaker>(std::move(wardrobeScreen), std::move(makeStore)));
}

}  // namespace wf::equipment
