#pragma once
// `quarvo-cli convert GROUP --entry NAME -o PATH`: one entry turned into a
// file of a common format, chosen by the entry's type. `art` is its short
// form for art files.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "arguments.h"
#include "console.h"
#include "file_layer.h"
#include "palette.h"

namespace quarvo::cli {

class LoadedGroup;
class TerminalSink;

// What one conversion makes: one file (or standard output with -o -), or a
// set of named files in the folder -o names.
enum class ConvertShape { File, Folder };

// Thrown by ConvertJob::WriteInFolder when the user cancels at an overwrite
// question; RunConvert turns it into status 4.
struct ConvertCancelled {};

// Thrown by a converter that cannot make anything of an entry for a reason
// outside the entry (this build cannot render music): RunConvert says why and
// ends with status 1, as for an entry without a conversion, not with the
// damaged-data status 3.
struct ConvertFailed {
    std::string text;
};

// What a converter gets to work with, and where its results go.
class ConvertJob {
public:
    ConvertJob(const Command& command, LoadedGroup& group, std::span<const std::uint8_t> bytes, bool shortRead,
               TerminalSink& sink, Console& console);
    ConvertJob(const ConvertJob&) = delete;
    ConvertJob& operator=(const ConvertJob&) = delete;

    // The entry's bytes: as many as the group holds (ShortRead: fewer than
    // its directory says, which RunConvert reports as Error 002).
    std::span<const std::uint8_t> Bytes() const { return bytes_; }
    bool ShortRead() const { return shortRead_; }
    // The entry's name as given with --entry (UTF-8).
    const std::string& EntryName() const { return command_.entryName; }
    // The -o path ("-" for standard output).
    const std::string& Output() const { return command_.output; }
    // True when -o ends in the extension, in any letter case (".gpl").
    bool OutputEndsIn(std::string_view extension) const;
    const Command& Options() const { return command_; }
    LoadedGroup& Group() { return group_; }

    // The group's palette (its PALETTE.DAT), read on first use.
    const GroupPalette& GroupColours();

    // A single-file result: written to -o, replacing it, or to standard output.
    void WriteFile(std::span<const std::uint8_t> bytes);
    void WriteFile(std::string_view text);
    // One file of a folder result, named name inside -o, by the --overwrite
    // rules; make gives its bytes, only when it is written. False when it was
    // kept (answered no); throws ConvertCancelled.
    bool WriteInFolder(std::string_view name, const std::function<std::vector<std::uint8_t>()>& make);
    // Progress of a folder result: done of total units of work.
    void Progress(std::int64_t done, std::int64_t total);

    // A line that says how the run went (left out with -q).
    void Notice(std::string_view text);
    // What was wrong with the entry, reported after what could be written;
    // the run ends with status 3.
    void Damage(std::string text) { damage_.push_back(std::move(text)); }
    const std::vector<std::string>& DamageFound() const { return damage_; }

private:
    const Command& command_;
    LoadedGroup& group_;
    std::span<const std::uint8_t> bytes_;
    bool shortRead_;
    TerminalSink& sink_;
    Console& console_;
    std::optional<GroupPalette> palette_;
    bool yesToAll_ = false;
    std::vector<std::string> damage_;
};

// One row of the dispatch: which entries it takes and what it makes of them.
struct Converter {
    std::size_t row;        // the entry's category (filetype row)
    std::string_view name;  // "": any entry of the row; else only this name, in any letter case
    ConvertShape shape;
    void (*convert)(ConvertJob& job);
};

// Every conversion. A converter for a name comes before one for its row.
std::span<const Converter> Converters();

// The converter for an entry's raw name, or none.
const Converter* FindConverter(std::string_view rawName);

// What convert takes, for messages and help: "ART, PAL, PALETTE.DAT, ...".
std::string ConvertibleTypes();

// Runs convert (or art: only art files); returns the exit status.
int RunConvert(const Command& command, Console& console);

}  // namespace quarvo::cli
