#pragma once
// The game's side of mail: the configure action of the mail service (the on-device provider, then the
// publisher's provider over the game-server client when the run has one, and two loggers), the analytics
// of received, read and claimed letters, the game's letter with its reward attachment, the operations
// through which game code adds, finds and removes letters of its own, and the update-info letter the game
// puts into the mailbox once.

#include <memory>
#include <optional>
#include <string>

#include "mailoffers/mail/LocalMailProvider.h"
#include "mailoffers/mail/MailService.h"
#include "mailoffers/publisher/CorvGamesMailProvider.h"
#include "storage/save/Rewards.h"

namespace wf::mailoffers {

// A letter's attachment: an optional reward bundle ("Rewards").
struct GameLetterAttachment {
    std::optional<storage::Rewards> Rewards;
    WF_SERIALIZABLE(GameLetterAttachment, WF_MEMBER("Rewards", Rewards, ser::OmitNull()))
};

// The letter of both providers. A model whose attachment does not read as a GameLetterAttachment
// cannot be built (the reader's error).
class GameLetter final : public LetterOf<GameLetterAttachment> {
public:
    explicit GameLetter(const LetterModel& model) : LetterOf<GameLetterAttachment>(model) {}
    bool IsGameLetter() const override { return true; }
    bool HasRewards() const override { return Attachment() && Attachment()->Rewards.has_value(); }
    // No text in the title or the message, and no rewards: screens hide it.
    bool IsEmpty() const;
};

class MailServiceHelper {
public:
    // The configure callback of the mail module. `client`: the publisher-services client, none when the
    // run has no game server (the local letters still come).
    static void Configure(MailServiceConfig& config,
                          std::shared_ptr<online::ICorvGamesServicesClient> client);
    static std::shared_ptr<LocalMailProvider> CreateLocalMailProvider();
    static std::shared_ptr<CorvGamesMailProvider> CreateCorvGamesProvider(
        std::shared_ptr<online::ICorvGamesServicesClient> client);

    // The local provider's; used once the mail service runs (before Configure there is no provider:
    // InvalidOperationException).
    static LettersViewPtr LocalLetters();
    static bool ContainsLocalLetter(const std::string& id);
    static std::shared_ptr<GameLetter> FindLocalLetter(const std::string& id);
    // Without an expiry the letter lasts the settings' default duration. The provider's errors ("Invalid
    // letter model.", "Letter with id '…' already exists.") reach the caller.
    static void AddLocalLetter(const std::string& id, std::optional<std::string> title,
                               std::optional<std::string> message,
                               std::optional<DateTime> expirationTime = {},
                               std::optional<GameLetterAttachment> attachment = {});
    // The texts of the keys in the current language, resolved once; an empty key gives no text.
    static void AddLocalizedLocalLetter(const std::string& id, const std::string& titleKey,
                                        const std::string& messageKey,
                                        std::optional<DateTime> expirationTime = {},
                                        std::optional<GameLetterAttachment> attachment = {});
    static bool RemoveLocalLetter(const std::string& id);
    // Tracks every letter the sync added to the joined view.
    static void TrackNewLetters(const LettersResultPtr& result);

    static void ResetForTests();
};

// The update-info letter: put into the mailbox once per update, replacing the previous update's letter.
class LocalMailComposer {
public:
    static constexpr const char* UpdateInfoMailId = "1027updateInfo";
    static constexpr const char* UpdateInfoTitleKey = "major_update_title_key";
    static void ComposeUpdateInfoMail();
};

}  // namespace wf::mailoffers
