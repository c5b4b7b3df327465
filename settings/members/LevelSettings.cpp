// The JSON member list of LevelSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/LevelSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(LevelSettings, WF_FIELD(_firstCaves), WF_FIELD(_caves), WF_FIELD(_hardCaves),
                       WF_FIELD(_distantIslandCavesForPortalGate), WF_FIELD(_distantIslandCaves),
                       WF_FIELD(_usePrincessIsland), WF_FIELD(_princessIsland), WF_FIELD(_fishingIsland),
                       WF_FIELD(_huntIsland), WF_FIELD(_farmIsland), WF_FIELD(_raidHub), WF_FIELD(_useIntro),
                       WF_FIELD(_introEnemyLevel), WF_FIELD(_teleportDelay), WF_FIELD(_levelCanvasSettings),
                       WF_FIELD(_levelResources), WF_FIELD(_specialLevelResources),
                       WF_FIELD(_undergroundLevelResources), WF_FIELD(_ignorePositionsForLevels),
                       WF_FIELD(_introLevelSequence))

WF_DEFINE_SPECIAL_MEMBERS(LevelSettings);

}  // namespace wf::settings
