/*
 * Asks the user for a folder: the shared logic trims the initial folder, fills in the default
 * prompt and caption, relays each change of selection to the OnSelChanged hook and decides the
 * result, and outside GTK a dialog of this program's own shows a folder tree. Browse trims the
 * initial folder and refuses a root that does not exist before any window is made.
 * FolderPickerWindow then expands the tree to the initial folder or a fallback, and after each
 * change of selection it enables OK only where the hook agrees and the folder exists. Once OK is
 * pressed, Browse checks the selected path again before storing it in m_strPath.
 */
#include "dialogs/folder_picker.h"

#include <wx/translation.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/dirctrl.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

namespace folder_picker {

// Example: "/tmp/ " loses the space, then one separator, giving "/tmp"; "a//" gives "a/", since
// only one separator goes.
wxString NormaliseInitialFolder(const wxString& folder, bool keepPosixRoot) {
    wxString result = folder;
    if (result.empty()) return result;
    // The white space that TrimRight removes: space, tab, LF, VT, FF, CR.
    while (!result.empty() && wxString(" \t\n\v\f\r").Find(result.Last()) != wxNOT_FOUND)
        result.RemoveLast();
    // The test comes after trimming, so "/ " also stays "/"; without keepPosixRoot, "/" becomes
    // empty.
    if (keepPosixRoot && result == "/") return result;
    if (!result.empty() && (result.Last() == '\\' || result.Last() == '/')) result.RemoveLast();
    return result;
}

wxString NormaliseInitialFolder(const wxString& folder) {
#ifdef __WINDOWS__
    return NormaliseInitialFolder(folder, false);
#else
    return NormaliseInitialFolder(folder, true);
#endif
}

wxString PromptText(const wxString& prompt) { return prompt.empty() ? _("Open") : prompt; }

wxString CaptionText(const wxString& caption) {
    return caption.empty() ? wxGetTranslation(kDefaultCaption) : caption;
}

// OK follows the hook's return value; the default hook returns 1. Status text is passed on only
// when the picker has a status line, and then even when the hook left it empty.
SelectionReply OnSelection(CFolderPicker& picker, const wxString& path) {
    SelectionReply reply;
    wxString status;
    reply.enableOk = picker.OnSelChanged(path, status) != 0;
    reply.setStatus = picker.m_bStatusText != 0;
    if (reply.setStatus) reply.status = status;
    return reply;
}

// A non-empty root that is not an existing folder gives Missing, which makes Browse return 0
// without showing anything.
RootKind ClassifyRoot(const wxString& root) {
    if (root.empty()) return RootKind::WholeFileSystem;
    return wxFileName::DirExists(root) ? RootKind::Rooted : RootKind::Missing;
}

bool IsChoosableFolder(const wxString& path) { return !path.empty() && wxFileName::DirExists(path); }

// The folder is checked again here because it may have been removed after it was selected.
int BrowseResult(bool confirmed, const wxString& chosenPath) {
    return confirmed && IsChoosableFolder(chosenPath) ? 1 : 0;
}

}  // namespace folder_picker

// By default every selection is accepted and the status is left empty.
int CFolderPicker::OnSelChanged(const wxString&, wxString&) { return 1; }

#ifndef __WXGTK__
// Elsewhere the picker is a dialog of the program's own (GTK's is in
// folder_picker_gtk.cpp).
namespace {

// The folder tree, rooted at a given folder when there is one.
class FolderTree : public wxGenericDirCtrl {
public:
    // Create is called in the body, after root_ is set, so virtual calls made while the control is
    // created reach this class's SetupSections instead of the base's.
    FolderTree(wxWindow* parent, const wxString& root) : root_(root) {
        Create(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(360, 320),
               long(wxDIRCTRL_DIR_ONLY) | long(wxBORDER_THEME));
    }
    void SetupSections() override {
        if (root_.empty()) {
#ifdef __WINDOWS__
            wxGenericDirCtrl::SetupSections();
#else
            // The base offers home, a "Desktop" below it whether or not one
            // exists, and the root: only folders that exist are offered here.
            const wxString home = wxGetHomeDir();
            if (folder_picker::IsChoosableFolder(home)) AddSection(home, _("Home directory"), 1);
            // The desktop folder the user's folder settings name, or "Desktop"
            // in the home folder when they name none.
            wxString desktop = wxStandardPaths::Get().GetUserDir(wxStandardPaths::Dir_Desktop);
            // When the desktop folder is the home folder itself, "Desktop" inside home is tried
            // instead, and it is offered only if it exists.
            if (SameFolder(desktop, home)) desktop = wxFileName(home, "Desktop").GetFullPath();
            if (folder_picker::IsChoosableFolder(desktop))
                AddSection(desktop, _("Desktop"), 1);
            AddSection("/", "/", wxFileIconsTable::computer);
#endif
            return;
        }
        // A rooted tree has a single section: the root made absolute, with "." and ".." resolved.
        // A path that comes out empty falls back to the separator, so the root "/" still gets a
        // section.
        wxFileName name = wxFileName::DirName(root_);
        name.Normalize(wxPATH_NORM_ABSOLUTE | wxPATH_NORM_DOTS);
        wxString path = name.GetPath(wxPATH_GET_VOLUME);
        if (path.empty()) path = wxFileName::GetPathSeparator();
        AddSection(path, path, wxFileIconsTable::folder);
    }

private:
    static bool SameFolder(const wxString& a, const wxString& b) {
        return wxFileName::DirName(a).SameAs(wxFileName::DirName(b));
    }

    wxString root_;
};

class FolderPickerWindow : public wxDialog {
public:
    FolderPickerWindow(wxWindow* owner, CFolderPicker& picker)
        : wxDialog(owner, wxID_ANY, folder_picker::CaptionText(wxString()), wxDefaultPosition,
                   wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
          picker_(picker) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        prompt_ = new wxStaticText(this, wxID_ANY, wxString());
        prompt_->SetLabelText(folder_picker::PromptText(picker.m_strPrompt));
        column->Add(prompt_, 0, wxEXPAND | wxALL, 10);
        tree_ = new FolderTree(this, picker.m_strRoot);
        column->Add(tree_, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
        if (picker.m_bStatusText) {
            status_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition,
                                       wxDefaultSize, wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
            column->Add(status_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 10);
        }
        auto* buttons = new wxStdDialogButtonSizer;
        ok_ = new wxButton(this, wxID_OK);
        ok_->SetDefault();
        buttons->AddButton(ok_);
        buttons->AddButton(new wxButton(this, wxID_CANCEL));
        buttons->Realize();
        column->Add(buttons, 0, wxEXPAND | wxALL, 10);
        SetSizerAndFit(column);
        // The prompt is wrapped to the tree's fitted width, and the dialog is fitted again because
        // wrapping changes the prompt's height.
        prompt_->Wrap(tree_->GetSize().x);
        Fit();

        tree_->Bind(wxEVT_DIRCTRL_SELECTIONCHANGED, [this](wxTreeEvent&) { SelectionChanged(); });
        Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
            Initialised();
            event.Skip();
        });
    }

    wxGenericDirCtrl* Tree() const { return tree_; }
    wxButton* OkButton() const { return ok_; }
    wxStaticText* StatusLine() const { return status_; }

private:
    void Initialised() {
        bool selected = false;
        // ExpandPath returns false when the folder is not in the tree, for example because it lies
        // outside the root; the fallback below then applies.
        if (!picker_.m_strInitialFolder.empty()) selected = tree_->ExpandPath(picker_.m_strInitialFolder);
        if (!selected) {
            // The dialog's own start: the home folder within the whole file
            // system, or the root of a rooted tree.
            if (picker_.m_strRoot.empty()) {
                tree_->ExpandPath(wxGetHomeDir());
            } else {
                wxTreeCtrl* tree = tree_->GetTreeCtrl();
                wxTreeItemIdValue cookie;
                const wxTreeItemId first = tree->GetFirstChild(tree_->GetRootId(), cookie);
                if (first.IsOk()) tree->SelectItem(first);
            }
        }
        if (!picker_.m_strCaption.empty()) SetTitle(picker_.m_strCaption);
        // Called directly so that OK and the status line match the first selection even if the
        // tree sends no change event.
        SelectionChanged();
    }

    void SelectionChanged() {
        const wxTreeItemId item = tree_->GetTreeCtrl()->GetSelection();
        // With no selection, or an item that has no path, the path is empty, so OK is disabled.
        const wxString path = item.IsOk() ? tree_->GetPath(item) : wxString();
        const folder_picker::SelectionReply reply = folder_picker::OnSelection(picker_, path);
        if (reply.setStatus && status_) status_->SetLabelText(reply.status);
        // Whatever the hook says, only a folder that exists can be chosen.
        ok_->Enable(reply.enableOk && folder_picker::IsChoosableFolder(path));
    }

    CFolderPicker& picker_;
    wxStaticText* prompt_ = nullptr;
    FolderTree* tree_ = nullptr;
    wxStaticText* status_ = nullptr;
    wxButton* ok_ = nullptr;
};

}  // namespace

int CFolderPicker::Browse(wxWindow* owner) {
    m_strInitialFolder = folder_picker::NormaliseInitialFolder(m_strInitialFolder);
    if (folder_picker::ClassifyRoot(m_strRoot) == folder_picker::RootKind::Missing) return 0;
    // With no owner given, the application's top window owns the dialog; without an application
    // the dialog has no owner.
    if (!owner && wxTheApp) owner = wxTheApp->GetTopWindow();

    FolderPickerWindow window(owner, *this);
    if (window.ShowModal() != wxID_OK) return 0;
    wxTreeCtrl* tree = window.Tree()->GetTreeCtrl();
    const wxTreeItemId item = tree->GetSelection();
    // OK can be pressed only with a selection, but the selection is checked again before its path
    // is read.
    if (!item.IsOk()) return 0;
    const wxString path = window.Tree()->GetPath(item);
    if (!folder_picker::BrowseResult(true, path)) return 0;
    m_strPath = path;
    return 1;
}
#endif
