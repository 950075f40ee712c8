#pragma once
// The one document of the program. It holds no data of the group file (the
// view owns the tree and the file handle); it knows the file's path and its
// title, which the frame shows in its caption, and it runs the load step.

#include <wx/string.h>

namespace quarvo {
class GroupFile;
}
class CQuarvoView;

class CQuarvoDoc {
public:
    // Empty for the untitled document.
    const wxString& GetPathName() const { return m_strPathName; }
    // Sets the path; the title becomes the file's name.
    void SetPathName(const wxString& path);
    // Back to the empty untitled document.
    void Reset() { m_strPathName.clear(); }
    // The file's name, or "Untitled" while there is none.
    wxString GetTitle() const;

    // The document's one view; the view registers itself when it is made.
    void SetView(CQuarvoView* view) { m_pView = view; }
    CQuarvoView* GetView() const { return m_pView; }

    enum class OpenResult {
        Loaded,       // the file is the document now (a wrong signature included)
        AlreadyOpen,  // the same file: nothing loaded, the window raised
        NotOpened,    // the file could not be opened; everything stays as it was
        LoadFailed,   // reading failed: empty tree, untitled document
        Ignored,      // a load or a command of the view is waiting in a dialog
    };
    // Opens a group file: the path made absolute with
    // links resolved, the "already open" test, the file opened read-only, the
    // load step, then path, title and recent-file list. Failures are reported
    // in message boxes. While a load or a command of the view is under way
    // (its dialogs run the event loop, so a dropped file or the channel can
    // get here), the request is ignored: the running step still uses the
    // tree and the handle it started with.
    OpenResult OpenDocumentFile(const wxString& path);
    // False while such a request would be ignored.
    bool IsTakingFiles() const;

    // The load step on a file opened for reading: empties the view's tree,
    // reads the group's listing and shows it there, and hands the
    // view its own handle on the file. A wrong signature (an empty file
    // included) shows Error 001 and leaves the tree empty; a directory that
    // ends early shows Error 004 after the complete entries. Failures of the
    // file layer and exhausted memory propagate.
    void Serialize(quarvo::GroupFile& file);

    // The form a path takes for the "already open" test.
    static wxString FullPath(const wxString& path);

private:
    void DocumentChanged();

    wxString m_strPathName;
    CQuarvoView* m_pView = nullptr;
    bool m_bOpening = false;
};
