#pragma once
// Shared by the multi-stage building tests: a big monument of three stages with a part per stage, a
// construction part and a recording action, and a hero with a bag. Building them adds the receiver, its
// trigger and a handful of component types, so it is compiled once (MultyStageTestSupport.cc) rather
// than in every multi-stage test.

#include <vector>

#include "economy/receivers/MultyStageResourceReceiver.h"
#include "economy/receivers/ReceiverViewsTestSupport.h"

namespace wf {
class Component;
}
namespace wf::economy {
class ResourceCollector;
}

namespace wf::economy::testing {

// Records the stages it is told of.
class RecordingAction final : public MultyStageBuildingAction {
public:
    ~RecordingAction() override;
    std::vector<int> stages;
    void StageCompleted(int stage) override;
};

// The trigger hooks are the volume's own; the tests reach them without physics.
class TestMonumentSite final : public MultyStageResourceReceiver {
public:
    ~TestMonumentSite() override;
    using MultyStageResourceReceiver::OnBeginInteraction;
};

class MultyStageTest : public ReceiverViewTest {
protected:
    MultyStageTest();
    ~MultyStageTest() override;
    void TearDown() override;

    // A big monument of three stages with parts for stages 0, 1 and 2 and a recording action; inactive.
    void Build(int stagesBought);
    static bool On(const Component* part);
    bool ReceiverOn() const;

    // The hero with a bag holding the amounts, standing still long enough to pay.
    ResourceCollector* MakeHero(int wood, int stone);

    TestMonumentSite* receiver = nullptr;
    MultyStageUnlockableByResource* building = nullptr;
    std::vector<MultyStageProductPart*> stageParts;
    MultyStageProductConstructionPart* scaffold = nullptr;
    RecordingAction* action = nullptr;
};

}  // namespace wf::economy::testing
