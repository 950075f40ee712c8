#include "quarvo_app.h"

#include "translation.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include <cstdio>
#include <string>

#include "command_table.h"
#include "desktop/group_drop_target.h"
#include "desktop/message_channel.h"
#include "desktop/shell_registration.h"
#include "framework/exit_signals.h"
#include "framework/open_dialogs.h"
#include "framework/profile_sections.h"
#include "framework/resource_ids.h"
#include "framework/resources.h"
#include "framework/settings_store.h"
#include "framework/string_table.h"
#include "main_frame.h"
#include "resource.h"
#include "viewers/entry_viewing.h"

#ifdef __WINDOWS__
#include <wx/msw/registry.h>
#else
#include <unistd.h>
#endif

namespace {

// The settings as the store keeps them: the registry key with the company
// key when it is left empty, or the configuration file with its folder.
void RemoveProgramSettings(const wxString& company, const wxString& application) {
#ifdef __WINDOWS__
    wxRegKey key(wxRegKey::HKCU, "Software\\" + company + "\\" + application);
    if (key.Exists()) key.DeleteSelf();
    wxRegKey companyKey(wxRegKey::HKCU, "Software\\" + company);
    size_t subKeys = 0;
    // GetKeyInfo needs an open key; on a closed one it logs an error box.
    if (companyKey.Exists() && companyKey.Open(wxRegKey::Read) &&
        companyKey.GetKeyInfo(&subKeys, nullptr, nullptr, nullptr) &&
        subKeys == 0)
        companyKey.DeleteSelf();
#else
    (void)company;
    // Nothing to remove is no error: the system is asked directly, as wx
    // would report a missing folder in a box.
    const std::string file = CSettingsStore::FilePath(application).utf8_string();
    ::unlink(file.c_str());
    ::rmdir(wxFileName(CSettingsStore::FilePath(application)).GetPath().utf8_string().c_str());  // only when empty
#endif
}

}  // namespace

CQuarvoApp::CQuarvoApp() = default;
CQuarvoApp::~CQuarvoApp() = default;

bool CQuarvoApp::Initialize(int& argc, wxChar** argv) {
    SetUpTranslations(true);  // before the first text is made, the usage's too
    std::vector<wxString> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    m_cmdInfo = ParseCommandLine(args);
    if (m_cmdInfo.command == ShellCommand::ShowHelp ||
        m_cmdInfo.command == ShellCommand::ShowVersion) {
        const wxString text = m_cmdInfo.command == ShellCommand::ShowHelp
                                  ? UsageText(wxFileName(argv[0]).GetFullName())
                                  : VersionText();
        std::fputs(text.utf8_string().c_str(), stdout);
        std::fflush(stdout);
        std::exit(0);  // nothing has started yet
    }
    return wxApp::Initialize(argc, argv);
}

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

bool CQuarvoApp::InitShell() {
    Bind(wxEVT_END_SESSION, &CQuarvoApp::OnEndSession, this);
    m_pOpenDialogs = std::make_unique<COpenDialogs>();
    m_pOpenDialogs->OnClosed([this] {
        if (m_bEnding) CallAfter([this] { ContinueEnding(); });
    });
    m_pExitSignals = std::make_unique<CExitSignals>([this](int signal) { OnExitSignal(signal); });

    // The channel: service = the executable name, topic "system". A second
    // instance that cannot take it runs on without it.
    m_pChannel = std::make_unique<CMessageChannel>(
        [this](const ChannelCommand& command) { OnChannelCommand(command); });
    m_pChannel->Start(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetName());

    RegisterShellFileTypes();

    const ShellOutcome outcome = ProcessShellCommand();
    if (outcome != ShellOutcome::Run) {
        if (wxWindow* frame = GetTopWindow()) frame->Destroy();
        if (outcome == ShellOutcome::Done) {
            // The command did what was asked: no event loop, then OnExit
            // saves, and the program ends with status 0.
            m_bEndAtOnce = true;
            return true;
        }
        // wx calls no OnExit when OnInit fails: save here what exit saves.
        m_pChannel.reset();
        SaveStdProfileSettings();
        return false;
    }

    CMainFrame* frame = GetMainFrame();
    if (!frame->IsShown()) frame->Show();
    frame->Update();
    frame->SetDropTarget(new CGroupDropTarget(
        frame, [this] { return m_pDocument->IsTakingFiles(); },
        [this](const wxString& path) { OpenDocumentFile(path); }));

    // Reopen the last group once the event loop runs, without asking the
    // command's update handler (the menu item is disabled while the list is
    // empty).
    if (IsOn(Profile().GetProfileInt(kSettingsSection, "Open Last Group Check", 0)))
        CallAfter([this] { OpenRecentFile(0); });
    return true;
}

CMainFrame* CQuarvoApp::CreateMainFrame() {
    auto* frame = new CMainFrame(*m_pDocument, m_recentFiles);
    SetTopWindow(frame);
    m_pMainFrame = frame;
    // The frame answers the channel: when it goes, the channel goes with it,
    // dropping any client at once, so that no client holds up the exit.
    frame->Bind(wxEVT_DESTROY, [this, frame](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame) {
            m_pMainFrame = nullptr;
            if (m_pChannel) m_pChannel->Stop();
        }
        event.Skip();
    });
    return frame;
}

CQuarvoApp::ShellOutcome CQuarvoApp::ProcessShellCommand() {
    switch (m_cmdInfo.command) {
    case ShellCommand::FileNew: {
        CMainFrame* frame = CreateMainFrame();
        frame->ShowWithCommand(frame->FirstShowCommand(m_nCmdShow));
        return ShellOutcome::Run;
    }
    case ShellCommand::FileOpen:
    case ShellCommand::FilePrint:
    case ShellCommand::FilePrintTo: {
        const bool print = m_cmdInfo.command != ShellCommand::FileOpen;
        if (print) m_nCmdShow = kShowHide;
        CMainFrame* frame = CreateMainFrame();
        const auto result = OpenDocumentFile(m_cmdInfo.fileName);
        if (result == CQuarvoDoc::OpenResult::NotOpened ||
            result == CQuarvoDoc::OpenResult::LoadFailed)
            return ShellOutcome::Failed;
        // A saved placement shows the frame even when printing.
        frame->ShowWithCommand(frame->FirstShowCommand(m_nCmdShow));
        if (!print) return ShellOutcome::Run;
        // Nothing handles the direct-print command; it is sent all the same.
        wxCommandEvent printDirect(wxEVT_MENU, WxId(ID_FILE_PRINT_DIRECT));
        frame->GetEventHandler()->ProcessEvent(printDirect);
        return ShellOutcome::Done;
    }
    case ShellCommand::FileDDE:
        return ShellOutcome::Done;  // no frame ever answers, so the program ends
    case ShellCommand::AppUnregister:
        UnregisterShellFileTypes();
        SetProfile(nullptr);  // let go of the store before removing it
        RemoveProgramSettings(GetVendorName(), GetAppName());
        if (!m_cmdInfo.runEmbedded) {
            wxMessageBox(_("System registry entries have been removed and the INI file (if any) was deleted."),
                         GetAppName(), wxOK);
        }
        return ShellOutcome::Done;
    case ShellCommand::ShowHelp:
    case ShellCommand::ShowVersion:
        break;  // answered in Initialize
    }
    return ShellOutcome::Done;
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

// ---- Opening groups: File > Open, the recent files, the message channel

CQuarvoDoc::OpenResult CQuarvoApp::OpenDocumentFile(const wxString& path) {
    const auto result = m_pDocument->OpenDocumentFile(path);
    SaveRecentFilesIfChanged();
    return result;
}

// Open starts in the folder of the group shown, else in that of the group
// opened last (the recent-file list, kept across runs), when it still exists;
// else where the toolkit starts.
wxString CQuarvoApp::OpenDialogFolder() const {
    wxString group = m_pDocument->GetPathName();
    if (group.empty() && !m_recentFiles.Empty()) group = wxString::FromUTF8(m_recentFiles.Entries().front());
    if (group.empty()) return wxString();
    const wxString folder = wxFileName(group).GetPath();
    return wxDirExists(folder) ? folder : wxString();
}

void CQuarvoApp::OnFileOpen(wxCommandEvent&) {
    wxFileDialog dialog(GetMainFrame(), LoadResString(AFX_IDS_OPENFILE), OpenDialogFolder(), wxString(),
                        OpenFileWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    OpenDocumentFile(dialog.GetPath());
}

void CQuarvoApp::OnOpenRecentFile(wxCommandEvent& event) {
    OpenRecentFile(static_cast<size_t>(event.GetId() - WxId(ID_FILE_MRU_FILE1)));
}

void CQuarvoApp::OpenRecentFile(size_t index) {
    CMainFrame* frame = GetMainFrame();
    if (index >= m_recentFiles.Size()) {
        // An empty entry names the untitled document: nothing to open.
        if (frame) {
            if (frame->IsIconized()) frame->Iconize(false);
            frame->Raise();
        }
        return;
    }
    const wxString path = wxString::FromUTF8(m_recentFiles.Entries()[index]);
    const auto result = OpenDocumentFile(path);
    if (result == CQuarvoDoc::OpenResult::NotOpened || result == CQuarvoDoc::OpenResult::LoadFailed) {
        // Find it again: the failed open may not have left the list as it was.
        for (size_t i = 0; i < m_recentFiles.Size(); ++i) {
            if (wxString::FromUTF8(m_recentFiles.Entries()[i]) == path) {
                m_recentFiles.Remove(i);
                break;
            }
        }
        SaveRecentFilesIfChanged();
        return;
    }
    if (frame) {
        if (frame->IsIconized()) frame->Iconize(false);
        frame->Raise();
    }
}

void CQuarvoApp::OnChannelCommand(const ChannelCommand& command) {
    CMainFrame* frame = GetMainFrame();
    // While a dialog of a load or a command is open the file would be
    // ignored: leave the screen as it is too.
    if (!frame || !m_pDocument->IsTakingFiles()) return;
    if (command.verb == ChannelVerb::Open) {
        if (!frame->IsShown()) frame->Show();
        if (frame->IsIconized()) frame->Iconize(false);
        frame->Raise();
        OpenDocumentFile(command.file);
        return;
    }
    const auto result = OpenDocumentFile(command.file);
    if (result == CQuarvoDoc::OpenResult::NotOpened || result == CQuarvoDoc::OpenResult::LoadFailed ||
        result == CQuarvoDoc::OpenResult::Ignored)
        return;
    wxCommandEvent print(wxEVT_MENU, WxId(ID_FILE_PRINT_DIRECT));
    frame->GetEventHandler()->ProcessEvent(print);
}

// ---- Ending: Exit, the end of the session, the exit signals, saving

// Exit closes the main frame, which saves its placement on the way.
void CQuarvoApp::OnAppExit(wxCommandEvent&) {
    if (wxWindow* frame = GetTopWindow()) frame->Close();
}

void CQuarvoApp::OnEndSession(wxCloseEvent&) {
    // The session ends: the recent files are saved, the placement is not, as
    // no close of the frame happens.
    SaveStdProfileSettings();
    if (wxWindow* frame = GetTopWindow()) frame->Destroy();
}

void CQuarvoApp::OnExitSignal(int) {
    m_bEnding = true;
    m_pOpenDialogs->RefuseNew();
    ContinueEnding();
}

void CQuarvoApp::ContinueEnding() {
    if (!m_pOpenDialogs->Empty()) {
        // Each closed dialog brings the ending back here; one whose loop has
        // not started yet is tried again.
        if (!m_pOpenDialogs->CancelInnermost() && !m_pOpenDialogs->InnermostCancelled())
            CallAfter([this] { ContinueEnding(); });
        return;
    }
    if (CMainFrame* frame = GetMainFrame()) {
        frame->Close();  // as File > Exit: the placement is saved, then OnExit saves the rest
    } else if (IsMainLoopRunning()) {
        ExitMainLoop();
    } else {
        CallAfter([this] { ContinueEnding(); });  // start-up is not over yet
    }
}

void CQuarvoApp::SaveRecentFilesIfChanged() {
    if (m_cmdInfo.SkipsSettingsAtExit() || m_recentFiles.Entries() == m_savedRecentFiles) return;
    SaveRecentFiles(Profile(), m_recentFiles);
    m_savedRecentFiles = m_recentFiles.Entries();
    Profile().Save();
}

void CQuarvoApp::SaveStdProfileSettings() {
    if (m_bProfileSaved || m_cmdInfo.SkipsSettingsAtExit()) return;
    m_bProfileSaved = true;
    // The list was stored whenever it changed; it is written again only when
    // that did not happen, so that another instance's list is not undone.
    if (m_recentFiles.Entries() != m_savedRecentFiles) {
        SaveRecentFiles(Profile(), m_recentFiles);
        m_savedRecentFiles = m_recentFiles.Entries();
    }
    if (m_nPreviewPages != 0)
        Profile().WriteProfileInt(kSettingsSection, "PreviewPages", m_nPreviewPages,
                                  CSettingsStore::WriteRule::KeepStored);
    Profile().Save();  // with the placement the frame stored as it closed
}
