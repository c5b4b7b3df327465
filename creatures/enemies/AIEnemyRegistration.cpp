// The component registrations of the enemy and its ally trigger: they instantiate the reader and writer of
// every described member, so they are compiled apart from the enemy's own code.
#include "creatures/enemies/AIEnemy.h"
#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::creatures::AIEnemy, "AIEnemy");

WF_COMPONENT(wf::creatures::AIEnemyTrigger, "AIEnemyTrigger");
