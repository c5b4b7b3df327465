#pragma once
// A sample component that writes its lifecycle to the console (the sample level carries one).

#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/serialization/Describe.h"

namespace wf::tools {

class LifecycleLogger : public Component {
public:
    // Whether a log line is one of a logger's ("[label | frame N | T s] what"): engine detail that a
    // player never sees, printed only when the run is verbose.
    static bool IsLifecycleLine(std::string_view message);

    WF_SERIALIZABLE(LifecycleLogger, WF_MEMBER("label", _label),
                    WF_MEMBER("logEverySeconds", _logEverySeconds))

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    Routine Heartbeat();
    void Write(const std::string& what) const;

    std::string _label = "LifecycleLogger";
    float _logEverySeconds = 1.0f;
    bool _firstUpdateLogged = false;
};

}  // namespace wf::tools
