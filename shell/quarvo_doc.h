#pragma once
// The one document of the program: the open group (its path, the handle
// the commands read from, and its listing). Its view shows it; the document
// tells the view whenever the group or the title changes.

#include <wx/string.h>

#include <memory>

#include "file_layer.h"
#include "group_listing.h"

class CQuarvoView;
class RecentFileList;
class wxTopLevelWindow;

// What changed, for the view's OnUpdate.
enum class DocumentChange {
    Listing,  // another listing (or none) is to be shown
    Opened,   // a group is the document now: path, title and a fresh panel
    Closed,   // the group went: nothing shown, the untitled document
};

class CQuarvoDoc {
public:
    // Every group opened is added to `recentFiles`, which must outlive the document.
    explicit CQuarvoDoc(RecentFileList& recentFiles) : m_recentFiles(recentFiles) {}

    // Empty for the untitled document.
    const wxString& GetPathName() const { return m_strPathName; }
    // The file's name, or "Untitled" while there is none.
    wxString GetTitle() const;
    // The main window's caption: "<title> - Quarvo".
    wxString GetFrameTitle() const;

    // The handle the commands read entries through; null until a group loads.
    quarvo::GroupFile* GroupFile() const { return m_pGroupFile.get(); }
    // The listing shown; null for the untitled document or after a failed load.
    const std::shared_ptr<const quarvo::GroupListing>& Listing() const { return m_listing; }

    // The document's one view; the view registers itself when it is made.
    void SetView(CQuarvoView* view) { m_pView = view; }
    CQuarvoView* GetView() const { return m_pView; }
    // The window that owns the document's message boxes: the view's frame.
    wxTopLevelWindow* GetDocumentWindow() const;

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
    // listing and the handle it started with.
    OpenResult OpenDocumentFile(const wxString& path);
    // False while such a request would be ignored.
    bool IsTakingFiles() const;

    // The load step on a file opened for reading: reads the group's listing,
    // has the view show it, and keeps a handle of its own on the file. A
    // wrong signature (an empty file included) shows Error 001 with nothing
    // listed and keeps the handle it had; a directory that ends early shows
    // Error 004 after the complete entries. Failures of the file layer and
    // exhausted memory propagate.
    void Serialize(quarvo::GroupFile& file);

    // Back to the untitled document: nothing listed, the handle closed.
    void CloseGroup();

    // The form a path takes for the "already open" test.
    static wxString FullPath(const wxString& path);

private:
    void UpdateAllViews(DocumentChange change);

    RecentFileList& m_recentFiles;
    wxString m_strPathName;
    std::unique_ptr<quarvo::GroupFile> m_pGroupFile;
    std::shared_ptr<const quarvo::GroupListing> m_listing;
    CQuarvoView* m_pView = nullptr;
    bool m_bOpening = false;
};
