/*
 * Tells when a game-version lock or a cloud-save alert has its message ready to read, and when it
 * closes. Each call picks up a newly loaded screen and then checks it every frame until its
 * message has been told once; the closing line comes from the screen's own event instead.
 */
#include "tools/wrenfall/VersionWatch.h"

#include "screens/version/GameVersionScreens.h"
#include "tools/wrenfall/ObjectFeed.h"
#include "tools/wrenfall/PlayLine.h"
#include "tools/wrenfall/RichText.h"

namespace wf::tools {
namespace {

std::string Shown(const services::LocalizedTextModule* text) {
    return text ? "\"" + StripRichText(text->GetText()) + "\"" : std::string("(no message)");
}

// Its text is what the player reads once the module has rebuilt it.
bool Settled(const services::LocalizedTextModule* text) {
    // A screen without a text module counts as settled; otherwise its "(no message)" line would
    // never be told.
    return !text || !text->IsDirty();
}

}  // namespace

void VersionWatch::Watch(const FrameObjects& appeared) {
    Remember(_locks, appeared);
    if (screens::GameVersionLockScreen* lock = NewLoadedScreen(_lock, _locks)) {
        _lock.Reset(lock);
        _lockTold = false;
        // The handler captures nothing, so it reads no state of this watcher; the connection is
        // held until Clear.
        _connections.push_back(
            lock->ScreenClosed.Connect([](ui::NoValue) { Tell("the game-version lock closes"); }));
    }
    // Tried again on each call until the screen takes input and its text is rebuilt; the flag then
    // keeps the line from repeating every frame.
    if (screens::GameVersionLockScreen* lock = _lock.Get();
        lock && !_lockTold && lock->Interactable() && Settled(lock->MessageText())) {
        _lockTold = true;
        Tell("the game-version lock shows " + Shown(lock->MessageText()) + " at sorting order " +
             std::to_string(lock->Order()));
    }
    Remember(_alerts, appeared);
    if (screens::CloudSaveAlertScreen* alert = NewLoadedScreen(_alert, _alerts)) {
        _alert.Reset(alert);
        _alertTold = false;
        _connections.push_back(
            alert->ScreenClosed.Connect([](ui::NoValue) { Tell("the cloud-save alert closes"); }));
    }
    if (screens::CloudSaveAlertScreen* alert = _alert.Get();
        alert && !_alertTold && alert->Interactable() && Settled(alert->MessageText())) {
        _alertTold = true;
        Tell("the cloud-save alert shows " + Shown(alert->MessageText()));
    }
}

void VersionWatch::Clear() {
    _connections.clear();
    _locks.clear();
    _lock.Reset();
    _lockTold = false;
    _alerts.clear();
    _alert.Reset();
    _alertTold = false;
}

}  // namespace wf::tools
