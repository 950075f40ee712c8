#include "selection_panel.h"

#include "file_layer.h"
#include "format.h"

void SelectionPanel::SelectEntry(std::int32_t size) {
    fileSize = quarvo::FormatWithCommas(size);
    totalFiles.clear();
    totalSize.clear();
}

void SelectionPanel::SelectCategory(std::span<const std::int32_t> sizes) {
    fileSize.clear();
    filetypeTotal = 0;
    for (std::int32_t size : sizes) filetypeTotal += size;
    totalFiles = quarvo::FormatWithCommas(static_cast<std::int64_t>(sizes.size()));
    totalSize = quarvo::FormatWithCommas(filetypeTotal);
}

void SelectionPanel::Clear() {
    fileSize.clear();
    totalFiles.clear();
    totalSize.clear();
}

std::string SuggestedExtractName(const std::string& defaultDir, bool useDefaultDir,
                                 const std::string& name) {
    if (!useDefaultDir) return name;
    return defaultDir + quarvo::kPathSeparator + name;
}
