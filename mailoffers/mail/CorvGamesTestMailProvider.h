#pragma once
// A mail provider for trying the mail flow without the publisher's back end: the publisher provider's
// cycle, letter factory and sync bracket, with the letter models of each sync supplied batch by batch by
// a subclass (batch 0 at run, batch 1 at the first sync, and so on). Nothing is stored: after a restart
// the batches start again from 0, while the read and claimed ids stay in the mail service's state file.

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "mailoffers/publisher/CorvGamesMailProvider.h"

namespace wf::mailoffers {

class CorvGamesTestMailProvider : public CorvGamesBaseMailProvider, public IMailServiceEventsHandler {
public:
    static constexpr const char* kId = "CorvGamesTestMailProvider";
    explicit CorvGamesTestMailProvider(const CorvGamesMailProviderConfig& config)
        : CorvGamesBaseMailProvider(config) {}

    std::string Id() const override { return kId; }
    Task<void> RunAsync(CancellationToken token) override;
    void ResetLocalState(IMailServiceData& serviceData) override;
    // The model of the current batch gets the flag; nothing else happens.
    void OnLetterRead(const std::string& id) override;
    void OnLetterClaimed(const std::string& id) override;

    const std::vector<CorvGamesLetterModelPtr>& Models() const { return _models; }

protected:
    // The models of the batch with that number.
    virtual std::vector<CorvGamesLetterModelPtr> GetLetterModels(int number) = 0;
    Task<LettersResultPtr> DoSyncLettersAsync(CancellationToken token) override;

    // 32 lower-case hexadecimal digits in groups of 8-4-4-4-12.
    static std::string GenerateId();
    static CorvGamesLetterModelPtr CreateLetterModel(std::string id, std::optional<std::string> hash,
                                                     std::optional<std::string> title,
                                                     std::optional<std::string> message,
                                                     std::optional<DateTime> receivedAt,
                                                     std::optional<DateTime> expiredAt, bool isRead,
                                                     bool isClaimed,
                                                     std::optional<nlohmann::json> attachment);

private:
    // The next batch, each model with an id (a new one when missing) and a hash.
    std::vector<CorvGamesLetterModelPtr> GetLetterModelsInternal();

    std::vector<CorvGamesLetterModelPtr> _models;
    int _syncCount = 0;
    std::mt19937 _random{std::random_device{}()};
};

}  // namespace wf::mailoffers
