#pragma once
// Asks the user for a file-system folder. The caller fills in the caption,
// the prompt and the initial folder, calls Browse and reads m_strPath when
// Browse returned 1.
//
// On GTK the dialog is the toolkit's folder chooser with the prompt above
// it and an optional status line under it; elsewhere it is the program's
// own: a folder tree with the same lines, and OK / Cancel. It is owned by
// the window passed to Browse, or by the main window when none is given, so
// the window that asked cannot go away while the picker is open.

#include <wx/string.h>

#include <wx/translation.h>

class wxWindow;

class CFolderPicker {
public:
    CFolderPicker() = default;
    virtual ~CFolderPicker() = default;

    // Called at every change of selection with the selected folder's path
    // (empty for an item without one). Text left in `status` goes to the
    // status line when m_bStatusText is nonzero. Nonzero enables OK
    // when the folder exists; an item without one never enables it.
    virtual int OnSelChanged(const wxString& path, wxString& status);

    // 1: an existing folder was chosen and its full path is in m_strPath.
    // 0: cancelled, closed, no path, a folder that does not exist, or
    // m_strRoot names no existing folder (then nothing is shown). Normalises
    // m_strInitialFolder in place.
    int Browse(wxWindow* owner);

    wxString m_strCaption;        // empty: the dialog's own caption stays
    wxString m_strPath;           // result, valid after Browse returned 1
    wxString m_strRoot;           // empty: the whole file system, home shown; on GTK
                                  // the chooser starts there and accepts nothing outside
    wxString m_strInitialFolder;  // empty: no selection is asked for
    wxString m_strPrompt;         // empty: "Open"
    int m_bStatusText = 0;        // nonzero: there is a status line
};

// The picker's own logic, kept apart from the window so it can be checked
// without a display.
namespace folder_picker {

// Trailing white space goes, then one trailing '\' or '/'. Leading white
// space stays. With `keepPosixRoot`, a folder that is nothing but "/" stays
// "/": it names the file-system root, as "C:" (what "C:\" becomes) still
// names a drive.
wxString NormaliseInitialFolder(const wxString& folder, bool keepPosixRoot);
// The same with this platform's choice (kept root on POSIX systems).
wxString NormaliseInitialFolder(const wxString& folder);

// The text above the tree.
wxString PromptText(const wxString& prompt);
// The dialog's caption; empty keeps the dialog's own.
wxString CaptionText(const wxString& caption);
// The default caption of the dialog.
inline constexpr const char* kDefaultCaption = wxTRANSLATE("Browse for Folder");

// What the dialog does after a change of selection.
struct SelectionReply {
    bool enableOk = true;
    bool setStatus = false;  // the status line gets `status`, even when empty
    wxString status;
};
SelectionReply OnSelection(CFolderPicker& picker, const wxString& path);

enum class RootKind { WholeFileSystem, Rooted, Missing };
RootKind ClassifyRoot(const wxString& root);

// A folder the dialog may hand back: one with a path that exists now.
bool IsChoosableFolder(const wxString& path);
// Browse's result once the dialog has closed: 1 only for a confirmed choice
// of a choosable folder.
int BrowseResult(bool confirmed, const wxString& chosenPath);

}  // namespace folder_picker
