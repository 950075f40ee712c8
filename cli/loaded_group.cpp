#include "loaded_group.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "format.h"
#include "group_loader.h"

namespace quarvo::cli {
namespace {

// Passes every call to the tool's tree and notes each entry node as it is
// made, which is in directory order.
class RecordingTree final : public GroupTree {
public:
    RecordingTree(MemoryGroupTree& tree, std::vector<const TreeItem*>& entries)
        : tree_(tree), entries_(entries) {}

    Node AppendChild(Node parent, std::string_view text) override {
        if (!parent) return tree_.AppendChild(parent, text);
        // Room first, so that a node once made is always recorded.
        if (entries_.size() == entries_.capacity())
            entries_.reserve(std::max<std::size_t>(256, 2 * entries_.capacity()));
        Node node = tree_.AppendChild(parent, text);
        if (node) entries_.push_back(static_cast<const TreeItem*>(node));
        return node;
    }
    void SortChildren(Node parent) override { tree_.SortChildren(parent); }
    void SetNodeData(Node node, std::unique_ptr<EntryLocation> location) noexcept override {
        tree_.SetNodeData(node, std::move(location));
    }
    void DeleteNode(Node node) noexcept override {
        if (!entries_.empty() && entries_.back() == node) entries_.pop_back();
        tree_.DeleteNode(node);
    }

private:
    MemoryGroupTree& tree_;
    std::vector<const TreeItem*>& entries_;
};

}  // namespace

LoadedGroup::LoadedGroup(const std::string& path) : file_(path) {
    RecordingTree recorder(tree_, directoryOrder_);
    status_ = LoadGroupDirectory(file_, recorder, catalogue_).status;

    indexByNode_.reserve(directoryOrder_.size());
    for (std::size_t i = 0; i < directoryOrder_.size(); ++i)
        indexByNode_.emplace_back(directoryOrder_[i], i);
    std::sort(indexByNode_.begin(), indexByNode_.end(),
              [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
}

std::vector<CategoryView> LoadedGroup::Categories() const {
    std::vector<CategoryView> categories;
    categories.reserve(tree_.TopLevel().size());
    for (const auto& category : tree_.TopLevel()) {
        std::int64_t total = 0;
        for (const auto& entry : category->children) total += entry->location->size;
        categories.push_back({category.get(), total});
    }
    return categories;
}

std::size_t LoadedGroup::DirectoryIndex(const TreeItem* entry) const {
    const auto it = std::lower_bound(
        indexByNode_.begin(), indexByNode_.end(), entry,
        [](const auto& pair, const TreeItem* node) { return std::less<>()(pair.first, node); });
    if (it == indexByNode_.end() || it->first != entry)
        throw std::logic_error("entry node not in the directory");
    return it->second;
}

const TreeItem* LoadedGroup::FindEntry(std::string_view name) const {
    for (const TreeItem* entry : directoryOrder_)
        if (Windows1252ToUtf8(entry->text) == name) return entry;
    return nullptr;
}

}  // namespace quarvo::cli
