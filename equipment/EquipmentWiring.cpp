#include "equipment/EquipmentWiring.h"

#include <memory>

#include "engine/system/Log.h"
#include "equipment/wardrobe/WardrobeController.h"
#include "session/manager/GameManager.h"
#include "settings/GameSettings.h"
#include "storage/save/GameSaveData.h"
#include "storage/save/SaveGroups.h"

namespace wf::equipment {

namespace {

class WardrobeControllerMaker final : public session::IWardrobeControllerMaker {
public:
    explicit WardrobeControllerMaker(std::shared_ptr<IWardrobeScreen> screen) : _screen(std::move(screen)) {}

    std::unique_ptr<session::IWardrobeControllerBase> Make() override {
        const settings::GameSettings* settings = settings::GameSettings::Instance();
        std::shared_ptr<storage::GameSaveData> save = storage::RegisteredSave();
        if (!settings || !save) {
            Debug::LogError("WardrobeController: no settings or save; the wardrobe is not available.");
            return nullptr;
        }
        // Waits for the store: its lock service and outfit bundle offers (IWardrobeStore).
        return std::make_unique<WardrobeController>(settings->WardrobeSettings(), std::move(save), nullptr,
                                                    _screen);
    }

private:
    std::shared_ptr<IWardrobeScreen> _screen;
};

}  // namespace

void WireEquipmentHooks(std::shared_ptr<IWardrobeScreen> wardrobeScreen) {
    session::GameManager::SetWardrobeControllerMaker(
        std::make_shared<WardrobeControllerMaker>(std::move(wardrobeScreen)));
}

}  // namespace wf::equipment
