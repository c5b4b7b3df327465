#include "content/operations/IOperationsFactory.h"

#include "content/operations/CKDownloadOperation.h"
#include "content/operations/DownloadOperation.h"

namespace wf::content {

std::shared_ptr<IOperation> DefaultOperationsFactory::CreateDownloadOperation(
    const ContentKey& key, std::optional<std::string> tag, std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<DownloadOperation>(key, std::move(tag), std::move(progress));
}
std::shared_ptr<IOperation> DefaultOperationsFactory::CreateDownloadOperation(
    const std::string& key, std::optional<std::string> tag, std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<DownloadOperation>(key, std::move(tag), std::move(progress));
}
std::shared_ptr<IOperation> DefaultOperationsFactory::CreateDownloadOperation(
    const std::vector<std::string>& keys, std::optional<std::string> tag,
    std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<DownloadOperation>(ContentKey(keys), std::move(tag), std::move(progress));
}
std::shared_ptr<IOperation> DefaultOperationsFactory::CreateDownloadOperation(
    const AssetReference& reference, std::optional<std::string> tag,
    std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<DownloadOperation>(reference, std::move(tag), std::move(progress));
}

std::shared_ptr<IOperation> CKOperationsFactory::CreateDownloadOperation(
    const ContentKey& key, std::optional<std::string> tag, std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<CKDownloadOperation>(key, std::move(tag), std::move(progress));
}
std::shared_ptr<IOperation> CKOperationsFactory::CreateDownloadOperation(
    const std::string& key, std::optional<std::string> tag, std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<CKDownloadOperation>(key, std::move(tag), std::move(progress));
}
std::shared_ptr<IOperation> CKOperationsFactory::CreateDownloadOperation(
    const std::vector<std::string>& keys, std::optional<std::string> tag,
    std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<CKDownloadOperation>(ContentKey(keys), std::move(tag), std::move(progress));
}
std::shared_ptr<IOperation> CKOperationsFactory::CreateDownloadOperation(
    const AssetReference& reference, std::optional<std::string> tag,
    std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<CKDownloadOperation>(reference, std::move(tag), std::move(progress));
}

}  // namespace wf::content
