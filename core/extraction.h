#pragma once
// Copying entries out of a group file into ordinary files.

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file_layer.h"
#include "group_directory.h"  // QUARVO_ERRORS_LIST_HINT
#include "group_entry.h"
#include "output_name.h"

namespace quarvo {

enum class OverwriteAnswer { Yes, No, YesToAll, Cancel };
enum class ExtractOutcome { Completed, ShortRead, Cancelled };

// What the caller provides: progress display, overwrite questions, warnings,
// and the entries a batch passes over.
class ExtractionSink {
public:
    virtual ~ExtractionSink() = default;
    virtual void SetProgress(int percent) = 0;
    virtual OverwriteAnswer AskOverwrite(const std::string& path) = 0;
    // The existing file was written by this same batch, from an entry of the
    // same name or of one the file system takes for it (another letter case
    // on Windows). The same question unless the sink says more.
    virtual OverwriteAnswer AskOverwriteOwnOutput(const std::string& path) { return AskOverwrite(path); }
    virtual void ShowWarning(std::string_view text, std::string_view caption) = 0;
    // An entry that the batch does not write because its name cannot be a
    // file name in the folder; the batch goes on. rawName is Windows-1252.
    virtual void PassOver(std::string_view rawName, const NameCheck& why) = 0;
};

// One entry of a category, in tree order. The name is the raw 8-bit name.
struct CategoryEntry {
    std::string name;
    EntryLocation location;
};

inline constexpr std::size_t kCopyChunk = 16384;
inline constexpr std::string_view kShortReadCaption = QN_("Unexpected End of File");
inline constexpr std::string_view kError002Text =
    QN_("Error 002 - Unexpected end of file during file extraction.") QUARVO_ERRORS_LIST_HINT;
inline constexpr std::string_view kError003Text =
    QN_("Error 003 - Unexpected end of file during filetype extraction.") QUARVO_ERRORS_LIST_HINT;

// written * 100 / denominator, truncated; 0 when the denominator is 0 or less.
int ExtractPercent(std::int64_t written, std::int64_t denominator);

// The copy's working memory: made once per operation, reused for every entry.
class CopyBuffer {
public:
    CopyBuffer() : bytes_(kBlockSize) {}
    std::span<char> Span() { return bytes_; }
    static constexpr std::size_t kBlockSize = 64 * kCopyChunk;

private:
    std::vector<char> bytes_;
};

// Copies one entry's bytes into an open output, advancing written and
// reporting progress after every 16384-byte chunk.
ExtractOutcome CopyEntryData(GroupFile& source, const EntryLocation& location, OutputFile& output,
                             std::int64_t denominator, std::int64_t& written,
                             ExtractionSink& sink, std::string_view warningText,
                             CopyBuffer& buffer);

// Extracts one entry to one file, replacing the file when it exists.
ExtractOutcome ExtractEntry(GroupFile& source, const EntryLocation& location,
                            const std::string& outputPath, ExtractionSink& sink);

// folder + separator + name; no second separator after a trailing one.
std::string JoinExtractPath(std::string_view folder, std::string_view name);

// True for a name that names a file directly inside a folder by the rules of
// every platform: not empty, not "." or "..", no "/" or "\".
bool IsPlainFileName(std::string_view name);

// What a batch does with its next output: the sink is asked when the name
// exists, unless an earlier "yes to all" (kept in yesToAll) covers it. When
// the existing file is one of `ownOutputs`, the sink hears that this batch
// wrote it.
enum class ReplaceDecision { Write, Skip, Cancel };
ReplaceDecision DecideReplace(const std::string& path, bool& yesToAll, ExtractionSink& sink,
                              const std::set<FileIdentity>& ownOutputs = {});

// Extracts every entry of a category into a folder, in the order given. A name
// that cannot be a file name there (CheckOutputName) is passed over before
// anything is opened, and the sink is told.
ExtractOutcome ExtractFiletype(GroupFile& source, std::span<const CategoryEntry> entries,
                               std::string_view folder, std::int64_t filetypeTotal,
                               ExtractionSink& sink);

}  // namespace quarvo
