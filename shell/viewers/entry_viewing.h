#pragma once
// Handing an entry to a viewer program or to the desktop's default
// application: the entry is copied into a private folder of the program and
// the copy is what the viewer gets, so nothing is ever written next to the
// group.
//
// The folder is "quarvo-view" under $XDG_RUNTIME_DIR (else the user's cache
// folder) on POSIX, under the user's temporary folder on Windows. Each run
// keeps its copies in a folder named by its process id, one new folder per
// copy inside it, so that two copies never meet and two running programs
// never remove each other's copies. Folders are mode 0700, copies read-only.
// On POSIX the runtime folder is used only when it is a real folder of the
// user with mode 0700, and the copies' root must be one too before anything
// in it is swept, emptied or written.

#include <wx/string.h>

#include <functional>
#include <optional>
#include <string>

#include "extraction.h"

// The folder that holds every run's copies.
std::string ViewerCopiesRoot();
// This run's folder inside it (which may not exist yet).
std::string OwnViewerCopiesFolder();
// At start-up: removes the folders left by runs that are gone.
void RemoveLeftoverViewerCopies();
// At exit: removes this run's folder with everything in it.
void RemoveOwnViewerCopies();

// The file name of the copy: the displayed name when it names a file
// directly inside a folder, else "entry-N" with the filetype's extension.
std::string ViewerCopyName(const std::string& displayName, std::string_view rawName, unsigned serial);

// Copies the entry into a new folder of this run with the extraction core and
// makes the copy read-only. The extraction's progress is not shown: the sink
// gets the warnings only. Nothing when the group file ended early: the sink
// has shown its warning and the partial copy is gone. File errors come as
// quarvo::FileException, and the copy that failed is removed first. With a
// `reuseKey` (the group and the entry), viewing the same entry again returns
// the copy made before while it is still there.
std::optional<std::string> CopyEntryForViewer(quarvo::GroupFile& group, const quarvo::EntryLocation& location,
                                              std::string_view rawName, quarvo::ExtractionSink& sink,
                                              const std::string& reuseKey = {});
// Removes one copy and its folder again.
void RemoveViewerCopy(const std::string& copyPath);
// Copies made so far are not handed out again (another group was loaded).
void ForgetViewerCopies();

// Starting a viewer program: `program` (a path, or a name looked up on the
// PATH) with `file` as its one argument, no shell in between, without waiting
// for it. Tests replace the starter and record the requests.
struct ViewerStart {
    bool started = false;
    wxString reason;  // why it could not start
};
using ViewerStarter = std::function<ViewerStart(const wxString& program, const wxString& file)>;

ViewerStart StartViewerProgram(const wxString& program, const wxString& file);
// Installs another starter and returns the one it replaces; an empty function
// restores the real one.
ViewerStarter SetViewerStarter(ViewerStarter starter);
// The real starter.
ViewerStart PlatformStartViewerProgram(const wxString& program, const wxString& file);

// The box for a viewer that could not be started.
wxString ViewerStartFailedText(const wxString& program, const wxString& reason);
