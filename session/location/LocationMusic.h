#pragma once
// The level's music player: the location asks for a music by name; its clip is loaded from downloadable
// content on demand (a failed load is retried every 5 s of real time while asked for) and handed to the
// sound manager. Clips stay loaded until the player is destroyed.

#include <optional>
#include <string>
#include <vector>

#include "engine/content/ContentAsset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/serialization/Describe.h"

namespace wf::session {

class LocationMusic : public Component {
public:
    static constexpr float kRetrySeconds = 5.0f;

    class MusicReference {
    public:
        MusicReference() = default;
        MusicReference(std::string name, std::string contentKey)
            : _name(std::move(name)), _referenceKey(std::move(contentKey)) {}

        const std::string& Name() const { return _name; }
        // The clip's content reference (its key is the designer's "_reference").
        const AssetReference& Reference();
        // Starts the load-and-play routine on the starter unless one runs for this reference.
        void Play(Component& starter);
        // Stops the remembered routine, if any, and forgets it; the clip stays loaded.
        void Stop(Component& starter);
        // Releases the loaded clip.
        void Release();
        bool IsRoutineRunning() const { return _loadRoutine.IsRunning(); }

    private:
        Routine LoadAndPlay();

        std::string _name;
        std::string _referenceKey;
        std::optional<AssetReference> _reference;
        RoutineHandle _loadRoutine;

    public:
        WF_SERIALIZABLE(MusicReference, WF_FIELD(_name), WF_MEMBER("_reference", _referenceKey))
    };

    // Stops every routine, then starts the first reference of that name; an unknown name only stops.
    void Play(const std::string& name);
    // Stops every routine; with release, also releases every loaded clip.
    void StopAll(bool release);

    std::vector<MusicReference>& MusicReferences() { return _musicReferences; }

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    std::vector<MusicReference> _musicReferences;

public:
    WF_SERIALIZABLE(LocationMusic, WF_FIELD(_musicReferences))
};

}  // namespace wf::session
