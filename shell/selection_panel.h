#pragma once
// What the view's panel shows for a selection: the entry's size, or the
// category's entry count and total size. Plain logic, no windows.

#include <cstdint>
#include <cstddef>
#include <string>
#include <vector>

#include "extraction.h"

struct SelectionPanel {
    std::string fileSize;    // IDC_FILE_SIZE
    std::string totalFiles;  // IDC_TOTAL_FILES
    std::string totalSize;   // IDC_TOTAL_SIZE
    // Total size of the category selected last: the denominator of Extract
    // Selected Filetype. 64 bits, so even a damaged directory whose sizes
    // pass the 32-bit range shows (and measures against) the true sum.
    std::int64_t filetypeTotal = 0;

    // An entry node: its size; the category fields empty; the total kept.
    void SelectEntry(std::int32_t size);
    // A category node: its entry count and the sum of their sizes.
    void SelectCategory(std::size_t count, std::int64_t total);
    // Several entries: their count and total size in the filetype box, which
    // is also the denominator of their extraction; no single file's size.
    void SelectEntries(std::size_t count, std::int64_t total);
    // No node selected, or a new group loaded: all three fields empty.
    void Clear();
};

// The sum of the entries' sizes, in 64 bits as a category's total is.
std::int64_t SelectionTotal(const std::vector<quarvo::CategoryEntry>& entries);

// The file name Extract Selected File offers for an entry: the entry's name
// when it is a plain file name (the batch's rule), else its last part after a
// "\" or "/" when that is one, else nothing, and the user types a name. The
// entry's name never chooses the folder.
std::string SuggestedFileName(const std::string& name);

// The name Extract Selected File suggests: with the default folder in use,
// the folder, the native separator and the suggested file name, without
// looking at whether the folder already ends in a separator (so "out/" gives
// "out//name").
std::string SuggestedExtractName(const std::string& defaultDir, bool useDefaultDir,
                                 const std::string& name);
