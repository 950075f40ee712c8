#include "quarvo_app.h"

#include "command_table.h"
#include "viewers/entry_viewing.h"
#include "main_frame.h"
#include "desktop/message_channel.h"
#include "framework/profile_sections.h"
#include "resource.h"
#include "framework/resource_ids.h"
#include "framework/settings_store.h"
#include "framework/string_table.h"
#include "framework/exit_signals.h"
#include "framework/open_dialogs.h"

void CQuarvoApp::SetRegistryKey(const wxString& company) {
    SetProfile(CSettingsStore::Open(company, LoadResString(AFX_IDS_APP_TITLE)));
}

bool CQuarvoApp::OnInit() {
    SetAppName(LoadResString(AFX_IDS_APP_TITLE));
    SetRegistryKey("Ostrevane");
    SetVendorName("Ostrevane");
    LoadRecentFiles(Profile(), m_recentFiles);
    m_savedRecentFiles = StoredRecentFiles(Profile());
    RemoveLeftoverViewerCopies();
    m_nPreviewPages = Profile().GetProfileInt(kSettingsSection, "PreviewPages", 0);

    CommandTable::Bind(*this);

    m_pDocument = std::make_unique<CQuarvoDoc>(m_recentFiles);
    return InitShell();
}

int CQuarvoApp::OnRun() { return m_bEndAtOnce ? 0 : wxApp::OnRun(); }

int CQuarvoApp::OnExit() {
    m_pExitSignals.reset();
    m_pChannel.reset();  // no client is waited for
    RemoveOwnViewerCopies();
    SaveStdProfileSettings();
    SetProfile(nullptr);
    return wxApp::OnExit();
}

CMainFrame* CQuarvoApp::GetMainFrame() const {
    return m_pMainFrame && !m_pMainFrame->IsBeingDeleted() ? m_pMainFrame : nullptr;
}

// Exit closes the main frame, which saves its placement on the way.
void CQuarvoApp::OnAppExit(wxCommandEvent&) {
    if (wxWindow* frame = GetTopWindow()) frame->Close();
}
