/*
 * Defines the members of the factory template and instantiates it for the two operation types, so
 * users of the header need not see the operations' own headers. Each overload passes its key form
 * to the operation's constructor and moves the tag and the progress sink along.
 */
#include "content/operations/IOperationsFactory.h"

#include "content/operations/CKDownloadOperation.h"
#include "content/operations/DownloadOperation.h"

namespace wf::content {

template <class TOperation>
std::shared_ptr<IOperation> OperationsFactoryOf<TOperation>::CreateDownloadOperation(
    const ContentKey& key, std::optional<std::string> tag, std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<TOperation>(key, std::move(tag), std::move(progress));
}

template <class TOperation>
std::shared_ptr<IOperation> OperationsFactoryOf<TOperation>::CreateDownloadOperation(
    const std::string& key, std::optional<std::string> tag, std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<TOperation>(key, std::move(tag), std::move(progress));
}

template <class TOperation>
std::shared_ptr<IOperation> OperationsFactoryOf<TOperation>::CreateDownloadOperation(
    const std::vector<std::string>& keys, std::optional<std::string> tag,
    std::shared_ptr<IOperationProgress> progress) {
    // The list is wrapped here, so the operation type needs no constructor of its own for lists.
    return std::make_shared<TOperation>(ContentKey(keys), std::move(tag), std::move(progress));
}

template <class TOperation>
std::shared_ptr<IOperation> OperationsFactoryOf<TOperation>::CreateDownloadOperation(
    const AssetReference& reference, std::optional<std::string> tag,
    std::shared_ptr<IOperationProgress> progress) {
    return std::make_shared<TOperation>(reference, std::move(tag), std::move(progress));
}

// These two lines match the extern template declarations in the header. A factory for a further
// operation type needs its own instantiation here, since the member definitions are not visible
// elsewhere and the program would not link.
template class OperationsFactoryOf<DownloadOperation>;
template class OperationsFactoryOf<CKDownloadOperation>;

}  // namespace wf::content
