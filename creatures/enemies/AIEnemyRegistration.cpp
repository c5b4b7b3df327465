// The component registrations of the enemy and its ally trigger: they instantiate the reader and writer of
// every described member, so they are compiled apart from the enemy's own code.
#include "creatures/enemies/AIEnemy.h"
#include "engine/scene/SceneDocument.h"

WF_COMPONENT_REGISTRATION(wf::creatures::AIEnemy);

WF_COMPONENT_REGISTRATION(wf::creatures::AIEnemyTrigger);
