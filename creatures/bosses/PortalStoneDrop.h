#pragma once
// The drop of a portal stone (an enemy's or a boss chest's): the stone goes straight into the hero's bag
// and the save records it found. What guards a stone already found is not shown again.

#include <string>

#include "creatures/enemies/AIEnemyDrop.h"
#include "engine/serialization/Describe.h"
#include "settings/SettingsEnums.h"

namespace wf::creatures {

class PortalStoneDrop : public AIEnemyDropBase {
public:
    void Drop(settings::AIEnemyClass enemyClass) override;

    // Whether the save holds the stone of a resource type found; false for anything but the three stones.
    static bool WasFound(settings::ResourceType stone);
    // Sets the found flag of a stone; other types set nothing.
    static void MarkFound(settings::ResourceType stone);

protected:
    void Awake() override;

private:
    settings::ResourceType _resourceType = settings::ResourceType::None;
    int _count = 1;
    std::string _placement;
    bool _deactivateIfUsed = true;

public:
    WF_SERIALIZABLE(PortalStoneDrop, WF_FIELD(_resourceType, ser::EnumAsName()), WF_FIELD(_count),
                    WF_FIELD(_placement), WF_FIELD(_deactivateIfUsed))
};

}  // namespace wf::creatures
