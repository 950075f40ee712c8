/*
 * Turns a tree selection into the panel's three texts and derives the name Extract Selected File
 * offers. SelectEntries goes through SelectCategory, so a multiple selection also replaces
 * filetypeTotal, the denominator its extraction is measured against.
 */
#include "selection_panel.h"

#include "extraction.h"
#include "file_layer.h"
#include "format.h"

void SelectionPanel::SelectEntry(std::int32_t size) {
    fileSize = quarvo::FormatWithCommas(size);
    totalFiles.clear();
    totalSize.clear();
}

void SelectionPanel::SelectCategory(std::size_t count, std::int64_t total) {
    fileSize.clear();
    filetypeTotal = total;
    // The count is widened to 64 bits before it is formatted with commas, as the total is.
    totalFiles = quarvo::FormatWithCommas(static_cast<std::int64_t>(count));
    totalSize = quarvo::FormatWithCommas(filetypeTotal);
}

void SelectionPanel::SelectEntries(std::size_t count, std::int64_t total) {
    SelectCategory(count, total);
}

void SelectionPanel::Clear() {
    fileSize.clear();
    totalFiles.clear();
    totalSize.clear();
}

std::string SuggestedFileName(const std::string& name) {
    if (quarvo::IsPlainFileName(name)) return name;
    // When the whole name fails the check, only its part after the last "\" or "/" is tried: if
    // "dir\x.dat" fails, "x.dat" is checked, and a name ending in a separator leaves an empty
    // part.
    const std::size_t cut = name.find_last_of("\\/");
    const std::string last = cut == std::string::npos ? name : name.substr(cut + 1);
    return quarvo::IsPlainFileName(last) ? last : std::string();
}

std::string SuggestedExtractName(const std::string& defaultDir, bool useDefaultDir,
                                 const std::string& name) {
    const std::string file = SuggestedFileName(name);
    if (!useDefaultDir) return file;
    return defaultDir + quarvo::kPathSeparator + file;
}

std::int64_t SelectionTotal(const std::vector<quarvo::CategoryEntry>& entries) {
    std::int64_t total = 0;
    for (const quarvo::CategoryEntry& entry : entries) total += entry.location.size;
    return total;
}
