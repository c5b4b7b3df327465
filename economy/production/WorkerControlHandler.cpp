#include "economy/production/WorkerControlHandler.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::economy::WorkerControlHandler, "WorkerControlHandler");
