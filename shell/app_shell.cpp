// The application object's part in the desktop: the start-up steps after the
// settings store is open (channel, file-type registration, command line,
// frame, dropped files, reopening the last group), the Open and recent-file
// commands, the message channel's requests, and saving at exit.
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/stdpaths.h>

#include <cstdio>
#include <string>

#include "desktop/group_drop_target.h"
#include "main_frame.h"
#include "desktop/message_channel.h"
#include "framework/profile_sections.h"
#include "quarvo_app.h"
#include "resource.h"
#include "framework/resource_ids.h"
#include "framework/resources.h"
#include "framework/settings_store.h"
#include "desktop/shell_registration.h"
#include "framework/string_table.h"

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

bool CQuarvoApp::InitShell() {
    Bind(wxEVT_END_SESSION, &CQuarvoApp::OnEndSession, this);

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
            wxMessageBox("System registry entries have been removed and the INI file (if any) was deleted.",
                         GetAppName(), wxOK);
        }
        return ShellOutcome::Done;
    case ShellCommand::ShowHelp:
    case ShellCommand::ShowVersion:
        break;  // answered in Initialize
    }
    return ShellOutcome::Done;
}

CQuarvoDoc::OpenResult CQuarvoApp::OpenDocumentFile(const wxString& path) {
    return m_pDocument->OpenDocumentFile(path);
}

void CQuarvoApp::OnFileOpen(wxCommandEvent&) {
    wxFileDialog dialog(GetMainFrame(), LoadResString(AFX_IDS_OPENFILE), wxString(), wxString(),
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

void CQuarvoApp::OnEndSession(wxCloseEvent&) {
    // The session ends: the recent files are saved, the placement is not, as
    // no close of the frame happens.
    SaveStdProfileSettings();
    if (wxWindow* frame = GetTopWindow()) frame->Destroy();
}

void CQuarvoApp::SaveStdProfileSettings() {
    if (m_bProfileSaved || m_cmdInfo.SkipsSettingsAtExit()) return;
    m_bProfileSaved = true;
    SaveRecentFiles(Profile(), m_recentFiles);
    if (m_nPreviewPages != 0) Profile().WriteProfileInt(kSettingsSection, "PreviewPages", m_nPreviewPages);
    Profile().Save();  // the one write of the settings file
}
