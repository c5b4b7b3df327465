#pragma once
// Tells a play's shell screens as the player meets them: the mail list (each letter row shown, with its
// date and whether it is still new), a letter's message (its gifts and what the button offers), the
// update information's pages, the settings (mode, switches, language, version, the game's time while
// open), the mail button's badge, the map with its cells and the downloading screen (its percent or its
// error, and whether the content came). Only watches.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "tools/wrenfall/ChildrenSearch.h"
#include "tools/wrenfall/FrameObjects.h"

namespace wf::screens {
class UnreadMailNotificator;
}
namespace wf::ui {
class CommonAlert;
}
namespace wf::session::travel {
class DownloadingScreen;
}

namespace wf::tools {

class ShellWatch {
public:
    // Called once a frame while a play runs with the objects that appeared since the last call.
    void Watch(const FrameObjects& appeared);
    void Clear();

private:
    void WatchMail();
    void WatchUpdateInfo();
    void WatchSettings();
    void WatchSocialLogin();
    void WatchSaveWarning();
    void WatchMenu();
    void WatchMap();
    void WatchDownloading();
    void WatchBadge();
    void WatchMessages(const FrameObjects& appeared);

    const void* _mailList = nullptr;
    const void* _message = nullptr;
    std::string _messageState;
    std::string _rowsState;
    const void* _updateInfo = nullptr;
    int _updateStep = -1;
    const void* _settings = nullptr;
    std::string _settingsState;
    const void* _socialLogin = nullptr;
    const void* _saveWarning = nullptr;
    const void* _map = nullptr;
    std::optional<bool> _menuShown;
    std::optional<bool> _badge;
    Ref<screens::UnreadMailNotificator> _badgeView;
    ChildrenSearch<screens::UnreadMailNotificator> _badgeSearch;
    std::vector<Ref<ui::CommonAlert>> _alerts;
    Ref<session::travel::DownloadingScreen> _downloading;
    std::string _downloadState;
    std::vector<EventConnection> _connections;
};

}  // namespace wf::tools
