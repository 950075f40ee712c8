/*
 * Opens and loads group files for the program's one document, and keeps the view told of each
 * change. OpenDocumentFile refuses requests while another load or a view command runs, and makes
 * the path absolute. If the file is already the document, it raises the window instead. Otherwise
 * it opens the file and hands it to Serialize, which reads the listing and keeps its own duplicate
 * handle. The path and recent-file list change only after Serialize returns, and a load that
 * throws goes back to the untitled document through CloseGroup.
 */
#include "quarvo_doc.h"

#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <filesystem>
#include <new>

#include "error_boxes.h"
#include "quarvo_view.h"
#include "framework/recent_file_list.h"
#include "resource.h"
#include "framework/string_table.h"

namespace {

// On Windows "C:\A.GRP" and "c:\a.grp" count as one document; elsewhere only an exact match does.
bool SameDocumentPath(const wxString& a, const wxString& b) {
#ifdef __WINDOWS__
    return a.CmpNoCase(b) == 0;
#else
    return a == b;
#endif
}

}  // namespace

wxString CQuarvoDoc::GetTitle() const {
    if (m_strPathName.empty()) return LoadResString(AFX_IDS_UNTITLED);
    return wxFileName(m_strPathName).GetFullName();
}

wxString CQuarvoDoc::GetFrameTitle() const { return GetTitle() + " - " + ResStringField(IDR_MAINFRAME, 0); }

wxString CQuarvoDoc::FullPath(const wxString& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path given = fs::path(path.utf8_string());
    // weakly_canonical resolves links in the part that exists; if it fails the plain absolute path
    // is used, and if that fails too the path comes back as given.
    fs::path full = fs::weakly_canonical(fs::absolute(given, error), error);
    if (error) full = fs::absolute(given, error);
    if (error) return path;
    return wxString::FromUTF8(full.string());
}

wxTopLevelWindow* CQuarvoDoc::GetDocumentWindow() const { return m_pView ? m_pView->GetFrame() : nullptr; }

void CQuarvoDoc::UpdateAllViews(DocumentChange change) {
    if (m_pView) m_pView->OnUpdate(change);
}

void CQuarvoDoc::CloseGroup() {
    m_listing.reset();
    m_pGroupFile.reset();
    m_strPathName.clear();
    UpdateAllViews(DocumentChange::Closed);
}

void CQuarvoDoc::Serialize(quarvo::GroupFile& file) {
    m_listing = std::make_shared<const quarvo::GroupListing>(quarvo::ListGroup(file));
    UpdateAllViews(DocumentChange::Listing);
    // Returning before the duplicate keeps the previous handle, possibly null, beside the new
    // empty listing.
    if (m_listing->status == quarvo::DirectoryStatus::WrongSignature) {
        ShowWarningBox(GetDocumentWindow(), quarvo::kError001Text, quarvo::kError001Caption);
        return;  // the handle it had stays
    }
    m_pGroupFile = std::make_unique<quarvo::GroupFile>(file.Duplicate());
    if (m_listing->status == quarvo::DirectoryStatus::Incomplete)
        ShowWarningBox(GetDocumentWindow(), quarvo::kError004Text, quarvo::kError004Caption);
}

bool CQuarvoDoc::IsTakingFiles() const { return !m_bOpening && !(m_pView && m_pView->IsRunningCommand()); }

CQuarvoDoc::OpenResult CQuarvoDoc::OpenDocumentFile(const wxString& path) {
    if (!IsTakingFiles()) return OpenResult::Ignored;
    const wxString full = FullPath(path);
    wxTopLevelWindow* owner = GetDocumentWindow();
    if (!m_strPathName.empty() && SameDocumentPath(full, m_strPathName)) {
        if (owner) {
            if (owner->IsIconized()) owner->Iconize(false);
            owner->Raise();
        }
        return OpenResult::AlreadyOpen;
    }
    // The guard clears the flag on every return, error returns included, so IsTakingFiles accepts
    // files again afterwards.
    m_bOpening = true;
    const struct OpeningDone {
        bool& flag;
        ~OpeningDone() { flag = false; }
    } openingDone{m_bOpening};

    std::unique_ptr<quarvo::GroupFile> file;
    try {
        file = std::make_unique<quarvo::GroupFile>(full.utf8_string());
    } catch (const quarvo::FileException& e) {
        ShowFileErrorBox(owner, e, full, wxICON_EXCLAMATION);
        return OpenResult::NotOpened;
    } catch (const std::bad_alloc&) {
        ShowOutOfMemoryBox(owner);
        return OpenResult::NotOpened;
    }

    try {
        wxBusyCursor wait;
        Serialize(*file);
    } catch (const quarvo::FileException& e) {
        // The listing may already be replaced while the handle is still the old one, so the
        // document falls back to untitled rather than mixing the two.
        CloseGroup();
        ShowFileErrorBox(owner, e, full, wxICON_EXCLAMATION);  // names the group being loaded
        return OpenResult::LoadFailed;
    } catch (const std::bad_alloc&) {
        CloseGroup();
        ShowOutOfMemoryBox(owner);
        return OpenResult::LoadFailed;
    }
    file.reset();  // the handle opened for loading; the document keeps its duplicate

    m_strPathName = full;
    m_recentFiles.Add(full.utf8_string());
    UpdateAllViews(DocumentChange::Opened);
    return OpenResult::Loaded;
}
