#pragma once
// The browser view: the browser form with the group tree, the
// selection panel and the progress bar, and the commands that extract one
// entry or a whole category.
//
// The document holds the group; the view shows its listing in the tree and
// reads entries through the document's handle. The document tells the view
// what changed through OnUpdate.

#include <wx/panel.h>
#include <wx/string.h>
#include <wx/weakref.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/options_dialog.h"
#include "group_tree.h"
#include "progress_bar.h"
#include "selection_panel.h"
#include "view_sink.h"
#include "dialogs/viewer_options_dialog.h"

class CQuarvoDoc;
enum class DocumentChange;
class wxFrame;
class wxTopLevelWindow;
class wxStaticText;
class wxUpdateUIEvent;

class CQuarvoView : public wxPanel {
public:
    // The client of `frame`; registers itself as the document's view.
    CQuarvoView(wxTopLevelWindow* frame, CQuarvoDoc& document);
    ~CQuarvoView() override;

    wxTopLevelWindow* GetFrame() const { return m_pFrame; }
    CGroupTree& GroupTree() { return *m_treeGroup; }
    // The document changed: a listing to show (the viewer windows of the
    // previous group close), a group opened (fresh panel, the frame's title)
    // or the group gone.
    void OnUpdate(DocumentChange change);
    // The panel's three fields empty, the bar at 0 (a new group is shown).
    void ResetPanel();

    // Commands (bound to the menu ids by the command table).
    void OnExtractFile();
    void OnExtractFiletype();
    void OnOptions();
    void OnFileViewingOptions();
    // Shows an entry node with its filetype's viewer: the built-in one, a
    // program given a copy of the entry, or the desktop's default for the
    // copy. Anything but an entry node is left alone.
    void ViewEntry(GroupTreeNode node);
    // Closes every built-in viewer window still open (a new group is loaded,
    // or the view goes).
    void CloseViewerWindows();
    // The built-in viewer windows still open, oldest first.
    std::vector<wxFrame*> ViewerWindows() const;
    bool CanExtractFile() const;
    // True from the moment an extraction or Options shows its dialog until it
    // ends; the document opens nothing meanwhile. The folder picker does not
    // count: the selection is read after it closes.
    bool IsRunningCommand() const { return m_nCommandDepth > 0; }
    bool CanExtractFiletype() const;

    // The texts shown in the panel, and the selected category's total.
    const SelectionPanel& Panel() const { return m_panel; }
    CProgressBar& Progress() { return *m_progress; }
    COptionsDialog& OptionsDialog() { return m_dlgOptions; }
    CViewerOptionsDialog& ViewerOptionsDialog() { return m_dlgViewerOptions; }
    // The form passes the focus to the tree and never keeps it itself.
    bool AcceptsFocus() const override { return false; }

    // The least size that shows the whole form, no text clipped.
    wxSize FormSize() const { return m_formSize; }

private:
    friend class CommandTable;  // binds the view's commands

    void CreateForm();
    void UpdateData();  // members to fields; the view never reads them back
    // The live settings from the store, each defaulting to its dialog's own
    // value: at start and whenever a dialog opens, so that it shows what is
    // stored (another instance may have stored something since).
    void ReadStoredOptions();
    void ReadStoredViewerOptions();
    void OnSelChangedGroupTree(CGroupTreeEvent& event);
    void OnItemActivatedGroupTree(CGroupTreeEvent& event);
    void ShowInBuiltInViewer(GroupTreeNode node);
    void ShowWithViewerProgram(GroupTreeNode node, const wxString& viewer);
    // Save As for one entry; into a folder, as a filetype is, for several.
    void ExtractOneFile(const quarvo::ListedEntry& entry);
    void ExtractSelectedFiles();
    // The folder picker of the extractions into a folder; nothing on Cancel.
    std::optional<std::string> PickExtractFolder();
    // Extracts the entries into the folder in the order given, the progress
    // measured against `total`, as Extract Selected Filetype does.
    void ExtractIntoFolder(const std::vector<quarvo::CategoryEntry>& entries, const std::string& folder,
                           std::int64_t total);
    void OnUpdateExtractFile(wxUpdateUIEvent& event);
    void OnUpdateExtractFiletype(wxUpdateUIEvent& event);
    template <class F> void RunCommand(F&& body);

    CProgressBar* m_progress = nullptr;
    CGroupTree* m_treeGroup = nullptr;
    wxStaticText* m_fieldFileSize = nullptr;
    wxStaticText* m_fieldTotalFiles = nullptr;
    wxStaticText* m_fieldTotalSize = nullptr;
    SelectionPanel m_panel;  // the three field texts and the category's total
    COptionsDialog m_dlgOptions;
    CViewerOptionsDialog m_dlgViewerOptions;
    std::unique_ptr<CViewSink> m_sink;
    std::vector<wxWeakRef<wxFrame>> m_viewerWindows;
    CQuarvoDoc& m_document;
    wxTopLevelWindow* m_pFrame;
    wxSize m_formSize;
    wxString m_strLastSaveFolder;  // of the last Save As ended with OK, for this run
    int m_nCommandDepth = 0;
};
