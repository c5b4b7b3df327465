/*
 * Tells what the mail service does during a play: its letters at the start, each synchronisation,
 * letters opened or claimed, and the unread count. Watch is called repeatedly; the first call that
 * finds the service ready lists the letters and connects the event handlers, and later calls only
 * compare the unread count.
 */
#include "tools/wrenfall/MailWatch.h"

#include "engine/serialization/Enum.h"
#include "mailoffers/mail/MailService.h"
#include "tools/wrenfall/PlayLine.h"

namespace wf::tools {
namespace {

std::string Describe(const mailoffers::ILetter& letter) {
    // A letter without a title goes by its id. Claimed is tested before read, so a letter that is
    // both shows only as claimed.
    std::string text = "\"" + letter.Title().value_or(letter.Id()) + "\"";
    if (letter.IsClaimed())
        text += " (claimed)";
    else if (letter.IsRead())
        text += " (read)";
    return text;
}

std::string List(const mailoffers::LettersViewPtr& letters) {
    std::string text;
    for (const mailoffers::LetterPtr& letter : *letters)
        text += (text.empty() ? "" : ", ") + Describe(*letter);
    return text.empty() ? "none" : text;
}

}  // namespace

void MailWatch::Watch() {
    mailoffers::MailService& service = mailoffers::MailService::Instance();
    // Nothing is marked as followed yet, so the introduction waits for a later call.
    if (!service.IsReady()) return;
    if (!_following) {
        // Set before the enabled test, so a switched-off service is told once and gets no
        // handlers.
        _following = true;
        if (!service.IsEnabled()) {
            Tell("the mail service runs switched off: no letters");
            return;
        }
        std::string sources;
        for (const auto& provider : service.Providers())
            sources += (sources.empty() ? "" : " and ") + provider->Id();
        Tell("the mail service runs with " + sources + "; letters: " + List(service.Letters()));
        // The handlers capture nothing, so they do not rely on this object staying alive.
        _connections.push_back(service.SyncLettersStarted.Connect([] { Tell("the mail synchronises"); }));
        _connections.push_back(
            service.SyncLettersCompleted.Connect([](const mailoffers::LettersResultPtr& result) {
                std::string items;
                for (const mailoffers::LetterSyncItem& item : result->Items())
                    items += (items.empty() ? "" : ", ") + Describe(*item.Letter) + " " +
                             ser::NameOrNumber(item.Status);
                Tell(std::string("the mail is synchronised (") +
                     (result->HasChanges() ? "changed" : "no change") +
                     "): " + (items.empty() ? "no letters" : items));
            }));
        _connections.push_back(service.LetterRead.Connect([](const mailoffers::LetterPtr& letter) {
            Tell("the letter " + Describe(*letter) + " is opened");
        }));
        _connections.push_back(service.LetterClaimed.Connect([](const mailoffers::LetterPtr& letter) {
            // A letter without rewards counts as claimed once opened; only one with rewards hands some over.
            Tell("the letter " + Describe(*letter) +
                 (letter->HasRewards() ? " gives its attachment" : " is done: it has nothing attached"));
        }));
    }
    if (!service.IsEnabled()) return;
    const int unread = service.UnreadLettersCount();
    // _unread starts empty, so the first count is told even when it is 0.
    if (_unread != unread) {
        _unread = unread;
        Tell("the mailbox shows " + std::to_string(unread) +
             (unread == 1 ? " unread letter" : " unread letters"));
    }
}

// The connections and the flag go together: resetting only the flag would let the next Watch
// connect a second set of handlers and tell each event twice.
void MailWatch::Clear() {
    _connections.clear();
    _following = false;
    _unread.reset();
}

}  // namespace wf::tools
