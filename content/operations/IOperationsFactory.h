#pragma once
// Makes the download operation of each key form. The content service uses the factory of its
// configuration, else a DefaultOperationsFactory; the game configures the kit's CKOperationsFactory.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/operations/IOperation.h"
#include "engine/content/ContentAsset.h"

namespace wf::content {

class IOperationsFactory {
public:
    virtual ~IOperationsFactory() = default;
    virtual std::shared_ptr<IOperation> CreateDownloadOperation(
        const ContentKey& key, std::optional<std::string> tag,
        std::shared_ptr<IOperationProgress> progress) = 0;
    virtual std::shared_ptr<IOperation> CreateDownloadOperation(
        const std::string& key, std::optional<std::string> tag,
        std::shared_ptr<IOperationProgress> progress) = 0;
    virtual std::shared_ptr<IOperation> CreateDownloadOperation(
        const std::vector<std::string>& keys, std::optional<std::string> tag,
        std::shared_ptr<IOperationProgress> progress) = 0;
    virtual std::shared_ptr<IOperation> CreateDownloadOperation(
        const AssetReference& reference, std::optional<std::string> tag,
        std::shared_ptr<IOperationProgress> progress) = 0;
};

class DownloadOperation;
class CKDownloadOperation;

// Makes operations of one type for every key form; a key list becomes one key object (its keys' union).
// Built for the two operation types below only.
template <class TOperation>
class OperationsFactoryOf : public IOperationsFactory {
public:
    std::shared_ptr<IOperation> CreateDownloadOperation(
        const ContentKey& key, std::optional<std::string> tag,
        std::shared_ptr<IOperationProgress> progress) override;
    std::shared_ptr<IOperation> CreateDownloadOperation(
        const std::string& key, std::optional<std::string> tag,
        std::shared_ptr<IOperationProgress> progress) override;
    std::shared_ptr<IOperation> CreateDownloadOperation(
        const std::vector<std::string>& keys, std::optional<std::string> tag,
        std::shared_ptr<IOperationProgress> progress) override;
    std::shared_ptr<IOperation> CreateDownloadOperation(
        const AssetReference& reference, std::optional<std::string> tag,
        std::shared_ptr<IOperationProgress> progress) override;
};
extern template class OperationsFactoryOf<DownloadOperation>;
extern template class OperationsFactoryOf<CKDownloadOperation>;

// Plain DownloadOperations.
class DefaultOperationsFactory final : public OperationsFactoryOf<DownloadOperation> {};

// CKDownloadOperations, which report each attempt to the publisher kit.
class CKOperationsFactory final : public OperationsFactoryOf<CKDownloadOperation> {};

}  // namespace wf::content
