#pragma once
// The two ways of finding the player's cloud saves.
//
// NakamaCloudSaveClient lists the storage objects of "Game Saves" five at a time, so it sees every header
// and block: a header that cannot be read is logged and left out, objects that are neither are logged
// as skipped, and blocks without a header older than 10 minutes (an upload that stopped half-way) are
// deleted by purge and delete-all. Failed deletions do not stop the others; they are raised together.
//
// CGSCloudSaveClient lists the player's storage keys through the publisher's storage-keys call (100 a
// page, every collection, filtered to "Game Saves") and reads only the headers it needs. Its purge spares
// the save with the newest header and anything younger than 10 minutes and deletes the rest in one
// request; its delete-all spares the keys of the upload in progress.

#include <memory>

#include "online/client/CorvGamesServicesClient.h"
#include "online/cloudsave/CloudSaveClient.h"

namespace wf::online {

class NakamaCloudSaveClient final : public CloudSaveClientBase {
public:
    using CloudSaveClientBase::CloudSaveClientBase;

    Task<CloudSaveHeaders> ListCloudSaveHeadersAsync(CancellationToken token = {},
                                                     CloudSaveMetadataCheck check = {}) override;
    Task<CloudSaveHeaderPtr> GetLastCloudSaveHeaderAsync(CancellationToken token = {},
                                                         CloudSaveMetadataCheck check = {}) override;
    Task<void> DeleteAllCloudSavesAsync(CancellationToken token = {}) override;
    Task<void> PurgeCloudSavesAsync(CloudSavePurgeFilter filter, CancellationToken token = {}) override;
    using CloudSaveClientBase::PurgeCloudSavesAsync;

private:
    struct Listing {
        CloudSaveHeaders headers;
        std::vector<CloudSaveBlock> blocks;
    };
    Task<Listing> ListCloudSaveObjectsAsync(bool withBlocks, CloudSaveMetadataCheck check,
                                            CancellationToken token);
    Task<void> PurgeLeakedBlocksAsync(const CloudSaveHeaders& headers,
                                      const std::vector<CloudSaveBlock>& blocks, CancellationToken token);
};

class CGSCloudSaveClient final : public CloudSaveClientBase {
public:
    CGSCloudSaveClient(std::shared_ptr<ICorvGamesServicesClient> client, std::int32_t blockSize,
                       CompressionMethod compressionMethod, bool purgeAfterSave,
                       CloudSavePurgeFilter purgeFilter, std::shared_ptr<app::ILogger> logger);

    Task<CloudSaveHeaders> ListCloudSaveHeadersAsync(CancellationToken token = {},
                                                     CloudSaveMetadataCheck check = {}) override;
    Task<CloudSaveHeaderPtr> GetLastCloudSaveHeaderAsync(CancellationToken token = {},
                                                         CloudSaveMetadataCheck check = {}) override;
    Task<void> DeleteAllCloudSavesAsync(CancellationToken token = {}) override;
    // The filter is not used: every save but the newest goes once older than 10 minutes.
    Task<void> PurgeCloudSavesAsync(CloudSavePurgeFilter filter, CancellationToken token = {}) override;
    using CloudSaveClientBase::PurgeCloudSavesAsync;

private:
    Task<std::vector<ApiStorageDeclaration>> ListCloudSaveDeclarationsAsync(CancellationToken token);
    std::shared_ptr<ICorvGamesServicesClient> _services;
};

}  // namespace wf::online
