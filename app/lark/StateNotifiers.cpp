#include "app/lark/StateNotifiers.h"

#include "engine/scene/ComponentRegistration.h"

WF_COMPONENT(wf::lark::StateChangeDetector, "StateChangeDetector");
WF_COMPONENT(wf::lark::StatusEventSender, "StatusEventSender");
WF_COMPONENT(wf::lark::StateSyncComponent, "StateSyncComponent");
WF_COMPONENT(wf::lark::RectTransformChangedCatcher, "RectTransformChangedCatcher");
