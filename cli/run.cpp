/*
 * Runs the tool from its arguments to an exit status. RunCli parses the arguments; a usage error
 * ends the run with kExitUsage before any command runs. Otherwise RunCommand dispatches on the
 * command kind and turns any escaping exception into a message and kExitError. RunCli then flushes
 * standard output, so a write failure that was held back in the buffer can still override the
 * command's status. HelpText holds the --help text, which is translated only when it is printed.
 */
#include "run.h"

#include "translation.h"

#include <exception>
#include <new>

#include "arguments.h"
#include "art_command.h"
#include "convert_command.h"
#include "extract_command.h"
#include "file_error.h"
#include "file_messages.h"
#include "list_command.h"

namespace quarvo::cli {

// Returns the text untranslated. RunCommand passes it through TranslatedUtf8 when it prints it.
// The exit statuses listed in it correspond to kExitDone, kExitError, kExitUsage, kExitReaderGone
// and the commands' own statuses, so a change to those values belongs here too.
std::string_view HelpText() {
    // The raw literal keeps its line breaks and indentation exactly as printed, and it ends with a
    // newline. That is why Help adds none, unlike Version.
    return QN_(R"(Usage: quarvo-cli list [--json] GROUP
       quarvo-cli extract GROUP --category CAT -o DIR [--overwrite ask|all|none]
       quarvo-cli extract GROUP --all -o DIR [--overwrite ask|all|none]
       quarvo-cli extract GROUP --entry NAME --entry NAME2 ... -o DIR
                                                   [--overwrite ask|all|none]
       quarvo-cli extract GROUP --entry NAME -o FILE|-
       quarvo-cli art GROUP --entry NAME -o DIR [--overwrite ask|all|none]
       quarvo-cli convert GROUP --entry NAME -o PATH|- [--overwrite ask|all|none]
                                                   [--soundfont FILE]
       quarvo-cli --help | --version
Every command also takes -q (--quiet).

Lists and extracts the entries of a GRP group file, and converts entries
into files of common formats: the tiles of art files and palettes into PNG
pictures, palettes into GIMP palettes.

list GROUP
  Shows the categories in display order, each with its file count and total
  size, and under each its entries with size and offset.
  --json               Prints one JSON object instead:
                         {"group": PATH, "complete": BOOL, "entry_count": N,
                          "categories": [{"id": WORD, "label": TEXT,
                            "files": N, "total_size": N, "entries": [
                            {"index": I, "name": TEXT, "size": N,
                             "offset": N}]}]}
                       "id" is the word --category takes for it: KVX, ANM,
                       ART, CON, DAT, DMO, MAP, MID, PAL, VOC (sounds), TXT
                       or misc. "index" is the entry's position in the
                       directory.
  The group's path is shown as the names are (see below).

extract GROUP
  -c, --category CAT   Extracts every entry of a category, in the order that
                       list shows, into the folder DIR. CAT is the category's
                       label or one of its extensions (ART, MAP, VOC, WAV ...;
                       misc for Miscellaneous Files), in any letter case.
                       A category without entries in the group is reported
                       and ends with status 0.
  --all                Extracts every entry, in the order that list shows,
                       into the folder DIR, by the rules of --category.
  -e, --entry NAME     Extracts the first entry, in directory order, whose
                       name as list shows it is exactly NAME into FILE,
                       replacing FILE if it exists. Given more than once,
                       the entries go into the folder DIR, in the order
                       given, by the rules of --category (a name given twice
                       is extracted once); a name the group lacks is
                       reported, the others are extracted, status 1.
  -o, --output PATH    The folder (--category, --all, several --entry) or
                       the file (one --entry). A folder that does not exist
                       is created, with its parents; a file in its place is
                       an error (status 1).
                       With one --entry, -o - writes the entry's bytes to
                       standard output instead, for a pipe, without a
                       progress bar; messages still go to standard error.
                       With one --entry, -o naming a folder is refused.
  --overwrite MODE     What to do when a file in the folder exists already:
                         ask   ask on the terminal: [y]es, yes to [a]ll, [n]o,
                               [c]ancel; unless standard input and standard
                               error are both a terminal, keep the file
                               (the default)
                         all   replace it and every later one
                         none  keep it
  --no-progress        No progress bar. The bar is shown on standard error
                       only while it is a terminal (extract and art).
  Names that hold "/" or "\" are passed over, and so are ".", ".." and the
  empty name: they name no file inside the folder. On Windows so are the
  names Windows cannot hold or gives to a device: CON, PRN, AUX, NUL,
  COM0-COM9, LPT0-LPT9 (and COM/LPT with a superscript 1, 2 or 3), CONIN$
  and CONOUT$, in any letter case, alone or with any extension; names holding
  < > : " | ? * or a control character; names ending in a dot or a space.
  Each entry passed over is named on standard error with the reason, the
  others are extracted, and a summary line ends the run with status 1.

art GROUP
  -e, --entry NAME     The art file (an entry of Art Files (.ART)), named as
                       for extract; another entry is refused (status 1).
  -o, --output DIR     The folder, created when it does not exist, as for
                       extract --category. Each tile with pixels
                       becomes NNNN.png there: its tile number with at least
                       four digits (0007.png, 12345.png; a negative number
                       keeps its sign, -0001.png). Tiles of width or height 0
                       are passed over.
  --overwrite MODE     As for extract --category.
  --no-progress        As for extract.
  The colours are the group's palette: the first entry, in directory order,
  named PALETTE.DAT in any letter case, its first 768 bytes read as 256 red,
  green, blue triplets. Each component 0-63 becomes v * 255 / 63 rounded
  down (32 gives 129); a component above 63 counts as 63. When that entry
  holds fewer than 768 bytes, or there is none, the tiles are drawn in shades
  of grey (index i as grey i), which is said on standard error; a later
  PALETTE.DAT is not looked at. Palette index 255 is transparent.
  A damaged art file gives the tiles read before the damage, then a message
  and status 3. An art file whose version is not 1 has a layout the tool does
  not know: no tile is written, status 3. An entry that the group file does
  not hold in full is Error 002 with status 3, as for extract.

convert GROUP
  -e, --entry NAME     The entry to convert, named as for extract. What it
                       becomes depends on its type (its category, and for
                       PALETTE.DAT and LOOKUP.DAT their names):
                         ART          the tiles, as art writes them, into
                                      the folder PATH
                         PAL          a PNG of its 256 colours: 16 rows of
                                      16 squares of 16x16 pixels, index 0 at
                                      the top left; or, when PATH ends in
                                      .gpl, a GIMP palette (text, one
                                      "R G B<tab>Index N" line a colour)
                         PALETTE.DAT  (in any letter case) as PAL when it
                                      holds only a palette, or for .gpl;
                                      with tables, one PNG 256 pixels wide:
                                      the 16x16 squares of its palette, its
                                      shade tables (4 rows each, entry i in
                                      column i), its translucency table
                                      (256x256: row source, column
                                      destination), each entry in the colour
                                      it names, 8 clear rows between parts
                         LOOKUP.DAT   (in any letter case) one PNG 256
                                      pixels wide: each colour remap as 8
                                      rows (column i in the group palette's
                                      colour of the index i becomes), then
                                      its five palettes as 16 rows each,
                                      8 clear rows between parts
                         MAP          an SVG of the level from above
                                      (versions 7 and 8; viewBox in map
                                      units): floors, walls, sprites and
                                      the start arrow
                         KVX          a PNG of the voxel model seen from the
                                      front left and 30 degrees above, 512
                                      pixels on its longer side, clear
                                      around the model, in the model's own
                                      palette (the group's when it has none)
                         VOC, WAV     a WAV file at the sound's own rate
                                      and channels, in its own sample
                                      encoding when WAV holds it (8-bit
                                      unsigned, 16/24/32-bit, float, u-law,
                                      A-law), else 16-bit PCM
                         MID          a WAV file, 16-bit stereo at 44,100
                                      Hz, rendered with a SoundFont; the
                                      notes ring out at most 3 s after the
                                      last event
                       An entry of another type has no conversion (status 1).
  -o, --output PATH    The file to write, replaced if it exists (as for one
                       extract --entry), or - for standard output; for ART
                       the folder, created when it does not exist, which -
                       cannot be (status 1).
  --overwrite MODE     For a folder: as for extract --category.
  --no-progress        As for extract.
  --soundfont FILE     The SoundFont (.sf2) that renders MIDI; by default
                       the system's General MIDI SoundFont
                       (/usr/share/sounds/sf2/TimGM6mb.sf2).
  A sound or MIDI file that cannot be decoded, or a SoundFont that does not
  load, gives no file, a message and status 3; a sound that the group cuts
  short is converted as far as it goes, then Error 002 with status 3.
  Colours 0-63 are scaled as for art. A palette entry of fewer than 768
  bytes, an empty LOOKUP.DAT, or a voxel model without one whole level,
  gives no file, a message and status 3; tables or a model that end early
  or are damaged give the picture of what was read, a message and status 3;
  a short read is Error 002 with status 3, as for extract. A map of another
  version gives no file, a message and status 3; a damaged map the picture
  of what was read, a message and status 3.

Other options:
  -q, --quiet          Prints nothing but errors: no progress bar, no
                       summary, no notice (no entries of a category, no
                       palette). An entry passed over for its name is an
                       error (status 1) and is still named; the overwrite
                       question is still asked. list prints its listing.
  -h, --help           Shows this help.
  --version            Shows the version.

Names are shown, and files are named, decoded from Windows-1252 to UTF-8.
Messages go to standard error, one line each, as "quarvo-cli: FILE: TEXT":
FILE is the group, the output file, or the output folder the message is
about; a file that cannot be read or written is followed by the system's
reason. In messages and in list's text, control characters and bytes that
are not UTF-8 (from names or paths) are shown as \xHH.

Exit status:
  0  done
  1  an error: not a group file, a file that cannot be read or written
     (standard output too), an output folder that is missing (one --entry)
     or cannot be made, no entry of that name,
     an entry that is not an art file (art) or has no conversion
     (convert), a folder result with -o -, an entry passed over for its name
     (when nothing else gives status 3 or 4)
  2  a usage error
  3  a damaged group: the directory is incomplete (list shows what it read,
     extract still extracts from it), an entry starts before the file or
     runs past its end, or a damaged art file, palette or palette table
  4  cancelled at an overwrite question
  141  the reader of standard output went away (quarvo-cli list GROUP | head):
     the tool stops at once without a message, with the status that a shell
     gives cat or sort there (128 + SIGPIPE), so that `set -o pipefail` sees
     it as it sees theirs
)");
}

namespace {

// Help and Version only write to console.out and fall through to kExitDone. Every other kind
// returns its command's own status. Output errors from these writes do not show up here, because
// they sit in the buffer until RunCli flushes it.
int RunCommand(const Command& command, Console& console) {
    try {
        switch (command.kind) {
        // The help is translated at print time, so the user's language is whatever
        // SetUpTranslations chose before the run.
        case CommandKind::Help: console.out << TranslatedUtf8(HelpText()); break;
        case CommandKind::Version: console.out << kVersionText << '\n'; break;
        // Returning here skips the kExitDone at the end: list decides its own status, for example
        // 3 for an incomplete directory.
        case CommandKind::List: return RunList(command, console);
        // All four extract kinds share RunExtract.
        case CommandKind::ExtractCategory:
        case CommandKind::ExtractEntry:
        case CommandKind::ExtractEntries:
        case CommandKind::ExtractAll: return RunExtract(command, console);
        case CommandKind::Art: return RunArt(command, console);
        case CommandKind::Convert: return RunConvert(command, console);
        }
    } catch (const std::bad_alloc&) {
        ReportMessage(console, kOutOfMemoryText);
        return kExitError;
    } catch (const FileException& failure) {
        // The group's path is passed so the report can name a file, following the "quarvo-cli:
        // FILE: TEXT" form.
        ReportFileFailure(console, failure, command.group);
        return kExitError;
    } catch (const std::exception& error) {
        // Any other standard exception, such as libpng's encoding failure from EncodeRgbaPng, is
        // reported with its what() text.
        ReportMessage(console, error.what());
        return kExitError;
    }
    return kExitDone;
}

}  // namespace

// The span holds the arguments after the program name. An empty span goes to ParseArguments like
// any other.
int RunCli(std::span<const std::string> args, Console& console) {
    const ParseResult parsed = ParseArguments(args);
    // A failed parse runs nothing, so only the usage message and status 2 come out.
    if (!parsed.command) {
        ReportUsageError(console, parsed.usageError);
        return kExitUsage;
    }
    // The flush runs even after an error status. A failed flush replaces the command's status,
    // except when nothing else is wrong, which leaves the status unchanged.
    const int status = RunCommand(*parsed.command, console);
    // flush reports failure when the stream's buffer sync fails. DescriptorOutput makes that
    // happen for any write error it met, including earlier ones during the command.
    if (console.out.flush()) return status;
    // A reader that has gone wants nothing more: no message, as cat gives none.
    const OutputFailure failure = console.outFailure ? console.outFailure() : OutputFailure{};
    // The status is kExitReaderGone, with no message, like cat under a closed pipe.
    if (failure.readerGone) return kExitReaderGone;
    // The two-argument form names "standard output" where a file name would stand.
    ReportMessage(console, Tr("standard output"),
                  failure.error != 0 ? TrFormat("cannot write: %s", SystemReason(failure.error)) : Tr("cannot write"));
    return kExitError;
}

}  // namespace quarvo::cli
