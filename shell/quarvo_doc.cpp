#include "quarvo_doc.h"

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <filesystem>
#include <memory>
#include <new>

#include "file_layer.h"
#include "group_listing.h"
#include "group_tree_ctrl.h"
#include "main_frame.h"
#include "quarvo_app.h"
#include "quarvo_view.h"
#include "resource.h"
#include "string_table.h"

namespace {

wxString FromCore(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

void ShowLoadMessage(wxWindow* parent, std::string_view text, std::string_view caption) {
    wxMessageBox(FromCore(text), FromCore(caption), wxOK | wxICON_EXCLAMATION, parent);
}

bool SameDocumentPath(const wxString& a, const wxString& b) {
#ifdef __WINDOWS__
    return a.CmpNoCase(b) == 0;
#else
    return a == b;
#endif
}

}  // namespace

void CQuarvoDoc::SetPathName(const wxString& path) { m_strPathName = path; }

wxString CQuarvoDoc::GetTitle() const {
    if (m_strPathName.empty()) return LoadResString(AFX_IDS_UNTITLED);
    return wxFileName(m_strPathName).GetFullName();
}

wxString CQuarvoDoc::FullPath(const wxString& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path given = fs::path(path.utf8_string());
    fs::path full = fs::weakly_canonical(fs::absolute(given, error), error);
    if (error) full = fs::absolute(given, error);
    if (error) return path;
    return wxString::FromUTF8(full.string());
}

void CQuarvoDoc::DocumentChanged() {
    if (!m_pView) return;
    if (auto* frame = dynamic_cast<CMainFrame*>(wxGetTopLevelParent(m_pView))) frame->UpdateTitle();
}

void CQuarvoDoc::Serialize(quarvo::GroupFile& file) {
    m_pView->CloseViewerWindows();  // they show entries of the group that goes
    CGroupTreeCtrl& tree = m_pView->GroupTree();
    tree.DeleteAllNodes();
    auto listing = std::make_shared<const quarvo::GroupListing>(quarvo::ListGroup(file));
    const quarvo::DirectoryStatus status = listing->status;
    tree.ShowListing(std::move(listing));
    wxWindow* owner = wxGetTopLevelParent(m_pView);
    if (status == quarvo::DirectoryStatus::WrongSignature) {
        ShowLoadMessage(owner, quarvo::kError001Text, quarvo::kError001Caption);
        return;  // the view keeps the handle it had
    }
    m_pView->SetGroupFile(std::make_unique<quarvo::GroupFile>(file.Duplicate()));
    if (status == quarvo::DirectoryStatus::Incomplete)
        ShowLoadMessage(owner, quarvo::kError004Text, quarvo::kError004Caption);
}

bool CQuarvoDoc::IsTakingFiles() const { return !m_bOpening && !(m_pView && m_pView->IsRunningCommand()); }

CQuarvoDoc::OpenResult CQuarvoDoc::OpenDocumentFile(const wxString& path) {
    if (!IsTakingFiles()) return OpenResult::Ignored;
    const wxString full = FullPath(path);
    auto* owner = m_pView ? dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(m_pView)) : nullptr;
    if (!m_strPathName.empty() && SameDocumentPath(full, m_strPathName)) {
        if (owner) {
            if (owner->IsIconized()) owner->Iconize(false);
            owner->Raise();
        }
        return OpenResult::AlreadyOpen;
    }
    m_bOpening = true;
    const struct OpeningDone {
        bool& flag;
        ~OpeningDone() { flag = false; }
    } openingDone{m_bOpening};

    std::unique_ptr<quarvo::GroupFile> file;
    try {
        file = std::make_unique<quarvo::GroupFile>(full.utf8_string());
    } catch (const quarvo::FileException& e) {
        CQuarvoView::ReportFileError(owner, e, full, wxICON_EXCLAMATION);
        return OpenResult::NotOpened;
    } catch (const std::bad_alloc&) {
        CQuarvoView::ReportOutOfMemory(owner);
        return OpenResult::NotOpened;
    }

    try {
        wxBusyCursor wait;
        Serialize(*file);
    } catch (const quarvo::FileException& e) {
        // The message names the group being loaded.
        m_pView->GroupTree().DeleteAllNodes();
        Reset();
        DocumentChanged();
        CQuarvoView::ReportFileError(owner, e, full, wxICON_EXCLAMATION);
        return OpenResult::LoadFailed;
    } catch (const std::bad_alloc&) {
        m_pView->GroupTree().DeleteAllNodes();
        Reset();
        DocumentChanged();
        CQuarvoView::ReportOutOfMemory(owner);
        return OpenResult::LoadFailed;
    }
    file.reset();  // the handle opened for loading; the view keeps its duplicate

    SetPathName(full);
    if (auto* app = dynamic_cast<CQuarvoApp*>(wxTheApp)) app->GetRecentFiles().Add(full.utf8_string());
    m_pView->ResetPanel();
    DocumentChanged();
    return OpenResult::Loaded;
}
