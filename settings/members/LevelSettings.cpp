// The JSON member list of LevelSettings, compiled here alone: the designer load, the remote configuration and
// every other reader of the section call the functions it defines.
#include "settings/LevelSettings.h"

#include "engine/serialization/DescribeOutOfLine.h"

namespace wf::settings {

WF_MEMBERS_OUT_OF_LINE(LevelSettings, WF_MEMBER("_firstCaves", _firstCaves), WF_MEMBER("_caves", _caves),
                       WF_MEMBER("_hardCaves", _hardCaves),
                       WF_MEMBER("_distantIslandCavesForPortalGate", _distantIslandCavesForPortalGate),
                       WF_MEMBER("_distantIslandCaves", _distantIslandCaves),
                       WF_MEMBER("_usePrincessIsland", _usePrincessIsland),
                       WF_MEMBER("_princessIsland", _princessIsland),
                       WF_MEMBER("_fishingIsland", _fishingIsland), WF_MEMBER("_huntIsland", _huntIsland),
                       WF_MEMBER("_farmIsland", _farmIsland), WF_MEMBER("_raidHub", _raidHub),
                       WF_MEMBER("_useIntro", _useIntro), WF_MEMBER("_introEnemyLevel", _introEnemyLevel),
                       WF_MEMBER("_teleportDelay", _teleportDelay),
                       WF_MEMBER("_levelCanvasSettings", _levelCanvasSettings),
                       WF_MEMBER("_levelResources", _levelResources),
                       WF_MEMBER("_specialLevelResources", _specialLevelResources),
                       WF_MEMBER("_undergroundLevelResources", _undergroundLevelResources),
                       WF_MEMBER("_ignorePositionsForLevels", _ignorePositionsForLevels),
                       WF_MEMBER("_introLevelSequence", _introLevelSequence))

WF_DEFINE_SPECIAL_MEMBERS(LevelSettings);

}  // namespace wf::settings
