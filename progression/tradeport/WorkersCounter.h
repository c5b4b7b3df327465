#pragma once
// The size of the settlement's workforce on a label: three per settlement worker of the level "Level".
// With auto-update on it follows the count while enabled; the next enable redraws it in any case.
// Main thread only.

#include <memory>

#include "engine/core/Event.h"
#include "engine/serialization/Describe.h"
#include "engine/ui/text/Text.h"
#include "scene/deferred/DeferredComponent.h"

namespace wf::storage {
class SaveTradePortMembers;
class SettlementWorkerContainer;
}  // namespace wf::storage

namespace wf::progression {

class WorkersCounter : public scene::DeferredComponent {
public:
    static constexpr const char* kLevel = "Level";

    // The level's worker record, looked up on first use and kept while its save lives; none without a
    // save.
    storage::SettlementWorkerContainer* Container();
    // The record's worker count changed.
    void OnIslandNameUpdated(int workersCount);
    void UpdateWorkersCountText(int workersCount);
    std::string ShownText() const { return _workersCountText ? _workersCountText->GetText() : std::string(); }
    // For scenes set up in code; designers set the fields.
    void SetParts(Text* text, bool autoUpdate) {
        _workersCountText.Reset(text);
        _autoUpdate = autoUpdate;
    }

protected:
    void DeferredEnable() override;
    void DeferredDisable() override;

private:
    Ref<Text> _workersCountText;
    bool _autoUpdate = true;
    storage::SettlementWorkerContainer* _container = nullptr;
    std::weak_ptr<storage::SaveTradePortMembers> _save;
    EventConnection _countChanged;

public:
    WF_SERIALIZABLE(WorkersCounter, WF_FIELD(_workersCountText), WF_FIELD(_autoUpdate))
};

}  // namespace wf::progression
