#pragma once
// Shared by the production tests: the paying-point fixture (a registered save, ads that record their
// requests, the hero) with designer data of its own (rates of the sawmill, a stone quarry, wool and gem
// mines, the wood exchange rate), a frozen trusted clock the tests move by hand, and factories and mines
// built in code.

#include "economy/production/PipelineFactories.h"
#include "economy/production/ProcessingFactories.h"
#include "economy/production/ResourceMines.h"
#include "economy/receivers/ReceiverTestSupport.h"
#include "engine/core/DateTime.h"

namespace wf::economy::testing {

class ProductionTest : public ReceiverTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the designer data with the sawmill's inputs per cycle (the plank's "_fromCount").
    void WriteSettings(int plankFromCount = 2);
    // Moves the trusted clock.
    void Pass(double seconds) { now = now.AddSeconds(seconds); }

    // Gameplay values over plain sources with a flat bonus (the produce bonus of wool and eggs).
    session::GameplayData* MakeGameplay(float bonus = 0);

    struct Sawmill {
        ResourceProcessingFactory* factory;
        ResourceStorage* input;
        ResourceStorage* buffer;
        ResourceStorage* output;
    };
    // Wood to planks (6 s a cycle) in storages named after the mill; enabled.
    Sawmill MakeSawmill(int inputs, bool fast = true, const std::string& name = "Saw");

    // Seconds the factory's record has run: T.
    static float Timer(BaseResourceProcessingFactory& factory) { return factory.Container()->Timer(); }

    DateTime now;
};

}  // namespace wf::economy::testing
