#pragma once
// Shared by the intro and boss tests: designer data with the sample site (25 wood) and an intro list of
// three levels, and a level on the active scene built from text: a location marked as an intro scene, its
// hero at the origin with a bag ("PlayerStorage"), the gameplay camera, the effects and pick-ups
// factories, and the test's own objects.

#include <memory>
#include <string>
#include <vector>

#include "economy/receivers/ReceiverTestSupport.h"
#include "scene/effects/CustomVfxType.h"

namespace wf::session {
class GameSession;
class PlayerCharacter;
}  // namespace wf::session

namespace wf::creatures::testing {

// The level changes asked of the gates' services, in order.
struct RecordedRestarts;

class IntroTest : public economy::testing::ReceiverTest {
protected:
    static constexpr const char* kIntroLevels[] = {"Intro_1", "Intro_Ship", "Intro_5"};

    void SetUp() override;
    void TearDown() override;

    // The level with the test's objects (a JSON list's items, without the brackets); the hero once spawned.
    session::PlayerCharacter* BuildLevel(const std::string& objects, bool introScene = true);
    // A play session whose level runs.
    static session::GameSession* RunSession();
    static void RunFor(float seconds);

public:
    // The first object of the name in the loaded scenes, active or not.
    static GameObject* Named(const std::string& name);
    template <class T>
    static T* Get(const std::string& name) {
        GameObject* object = Named(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    // The effects of a type playing now.
    static int EffectsPlaying(scene::CustomVfxType type);

protected:
    // The level restarts asked for so far: (transition style, enemy level mode, go to "Level" if not
    // downloaded), one text each.
    std::vector<std::string> Restarts() const;

    std::shared_ptr<RecordedRestarts> _restarts;
};

}  // namespace wf::creatures::testing
