#pragma once
// The headless input device: plays a play file's steps as a player's fingers, keys and gamepad would,
// each in the input phase of the first frame whose time (real time since start-up) reaches the step's.
// Touches go through the event system as pointer input (the touch stick on pointer 1, taps and drags on
// pointer 0; a drag moves once in every frame of its time),
// keys, the back button and the gamepad through the input system, delivered in that same phase. Each
// delivered step is logged with the frame's time. A step whose object is not live when it falls due
// fails the play: the error, naming the step, is logged and nothing after it is delivered.

#include <optional>
#include <string>

#include "engine/input/PlayFile.h"

namespace wf {

// The store's purchase dialog as a play answers it; the runner hands the device the one of the game's
// store. False, with the reason in *error, when there is no dialog to answer.
class IPlayPurchaseDialog {
public:
    virtual ~IPlayPurchaseDialog() = default;
    virtual bool Answer(const std::string& answer, std::string* error) = 0;
};

class PlayDevice {
public:
    static constexpr int kTapPointer = 0;
    static constexpr int kStickPointer = 1;

    explicit PlayDevice(PlayFile play);
    ~PlayDevice();
    PlayDevice(const PlayDevice&) = delete;
    PlayDevice& operator=(const PlayDevice&) = delete;

    // Hooks the device into the engine's input phase (again after an Engine::Reset).
    void Start();
    void Stop();

    // The dialog "purchase" steps answer; without one such a step fails the play.
    void SetPurchaseDialog(IPlayPurchaseDialog* dialog) { _purchaseDialog = dialog; }

    // Delivers every step that is due now (the input phase calls it).
    void Deliver();

    // Every step was delivered (and every held key let go).
    bool Finished() const;
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    std::size_t Delivered() const { return _next; }

private:
    struct PendingRelease {
        double at;
        std::string path;
    };
    // The finger of a "drag" step while it moves.
    struct ActiveDrag {
        Vector2 from;
        Vector2 to;
        double start = 0;
        double seconds = 0;
    };
    void MoveDrag(double now);
    bool Run(const PlayStep& step);
    bool Fail(const PlayStep& step, const std::string& what);

    PlayFile _play;
    std::size_t _next = 0;
    std::vector<PendingRelease> _releases;
    std::optional<ActiveDrag> _drag;
    int _hook = 0;
    bool _stickDown = false;
    Vector2 _stickCentre;
    std::string _error;
    IPlayPurchaseDialog* _purchaseDialog = nullptr;
};

}  // namespace wf
