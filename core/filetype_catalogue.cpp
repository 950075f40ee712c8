#include "filetype_catalogue.h"

#include <algorithm>
#include <new>

namespace quarvo {

const std::array<FiletypeRow, kFiletypeCount>& FiletypeTable() {
    static const std::array<FiletypeRow, kFiletypeCount> table = {{
        {nullptr, "3D Sprite Files (.KVX)", "KVX", false},
        {nullptr, "Animation Files (.ANM)", "ANM", false},
        {nullptr, "Art Files (.ART)", "ART", true},
        {nullptr, "CON Files (.CON)", "CON", true},
        {nullptr, "DAT Files (.DAT)", "DAT", false},
        {nullptr, "Demo Files (.DMO)", "DMO", true},
        {nullptr, "Map Files (.MAP)", "MAP", true},
        {nullptr, "Music Files (.MID)", "MID", false},
        {nullptr, "Palette Files (.PAL)", "PAL", false},
        {nullptr, "Sound Files (.VOC & .WAV)", "VOCWAV", false},
        {nullptr, "Text Files (.TXT)", "TXT", false},
        {nullptr, "Miscellaneous Files", "", false},
    }};
    return table;
}

std::size_t FindFiletypeRow(std::string_view name) {
    if (name.size() < 3) return kMiscellaneousRow;
    const std::string_view last3 = name.substr(name.size() - 3);
    const auto& table = FiletypeTable();
    for (std::size_t row = 0; row < kMiscellaneousRow; ++row) {
        const std::string_view list = table[row].extensions;
        for (std::size_t at = 0; at + 3 <= list.size(); at += 3)
            if (list.substr(at, 3) == last3) return row;
    }
    return kMiscellaneousRow;
}

FiletypeCatalogue::FiletypeCatalogue() : rows_(FiletypeTable()) {}

void FiletypeCatalogue::ResetFiletypeNodes() {
    for (auto& row : rows_) row.categoryNode = nullptr;
}

void FiletypeCatalogue::PlaceGroupEntry(GroupTree& tree, const GroupEntry& entry) {
    // The location exists before its node, so neither is ever left without the other.
    auto location = std::make_unique<EntryLocation>(EntryLocation{entry.size, entry.offset});
    FiletypeRow& row = rows_[FindFiletypeRow(entry.name)];

    const bool newCategory = row.categoryNode == nullptr;
    if (newCategory) {
        row.categoryNode = tree.AppendChild(nullptr, row.label);
        if (!row.categoryNode) throw std::bad_alloc();
    }
    const auto dropNewCategory = [&]() noexcept {
        if (newCategory) {  // a category node never stands empty
            tree.DeleteNode(row.categoryNode);
            row.categoryNode = nullptr;
        }
    };
    GroupTree::Node node = nullptr;
    try {
        node = tree.AppendChild(row.categoryNode, entry.name);
    } catch (...) {  // a tree that throws (std::bad_alloc) instead of returning no node
        dropNewCategory();
        throw;
    }
    if (!node) {
        dropNewCategory();
        throw std::bad_alloc();
    }
    tree.SetNodeData(node, std::move(location));
}

void FiletypeCatalogue::SortFiletypeNodes(GroupTree& tree) {
    tree.SortChildren(nullptr);
    for (const auto& row : rows_)
        if (row.childrenSorted && row.categoryNode) tree.SortChildren(row.categoryNode);
}

bool TreeTextLess(std::string_view a, std::string_view b) noexcept {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return FoldLetterCase(static_cast<unsigned char>(x)) < FoldLetterCase(static_cast<unsigned char>(y));
    });
}

}  // namespace quarvo
