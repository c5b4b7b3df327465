#pragma once
// A place where a quest giver stands. Its owner (the giver standing there) is kept in the save by the
// point's id; a point inside an unlockable building counts only once the building is paid.

#include <string>

#include "economy/receivers/LimitedResourceReceiverBase.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/serialization/Describe.h"

namespace wf::missions {

class QuestNPCPoint : public Component {
public:
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { _id = std::move(id); }
    // The giver saved for the point; empty without one.
    std::string Owner() const;
    void SetOwner(const std::string& owner);
    bool HasOwner() const { return !Owner().empty(); }
    // In the hierarchy, and its building (when it has one) is paid.
    bool Active() const;
    void SetReceiver(economy::LimitedResourceReceiverBase* receiver) { _receiver.Reset(receiver); }

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::string _id;
    Ref<economy::LimitedResourceReceiverBase> _receiver;

public:
    WF_SERIALIZABLE(QuestNPCPoint, WF_FIELD(_id), WF_FIELD(_receiver))
};

}  // namespace wf::missions
