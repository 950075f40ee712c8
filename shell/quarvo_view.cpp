#include "quarvo_view.h"

#include <wx/translation.h>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/toplevel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <limits>
#include <new>
#include <optional>

#include "accessibility.h"
#include "command_table.h"
#include "desktop/desktop_launcher.h"
#include "entry_bytes.h"
#include "viewers/entry_viewing.h"
#include "error_boxes.h"
#include "file_layer.h"
#include "filetype_catalogue.h"
#include "dialogs/folder_picker.h"
#include "format.h"
#include "group_art.h"
#include "palette.h"
#include "framework/profile_sections.h"
#include "quarvo_doc.h"
#include "resource.h"
#include "framework/resource_ids.h"
#include "framework/settings_store.h"
#include "viewers/viewer_settings.h"
#include "viewers/builtin_viewer.h"

namespace {

constexpr const char* kDefaultDirEntry = "Default Extract Dir";
constexpr const char* kUseDefaultDirEntry = "Default Extract Dir Check";
constexpr const char* kOpenLastGroupEntry = "Open Last Group Check";

// The widest number a field must hold without clipping: a count or size of
// the 32-bit range, and a little more for a total past it.
constexpr const char* kWidestFieldText = "-2,147,483,648";

// Marks a command of the view as running for its lifetime.
class CommandScope {
public:
    explicit CommandScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~CommandScope() { --m_depth; }
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;

private:
    int& m_depth;
};

// A value field: its text centred in a sunken edge. A label draws no border
// of its own on every platform, so the edge is a panel's, and the text
// carries the field's id. Shows, never takes the focus.
class SunkenField : public wxPanel {
public:
    SunkenField(wxWindow* parent, wxWindowID textId)
        : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN),
          m_text(new wxStaticText(this, textId, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL | wxST_NO_AUTORESIZE)) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->AddStretchSpacer();
        sizer->Add(m_text, 0, wxEXPAND);
        sizer->AddStretchSpacer();
        SetSizer(sizer);
    }
    wxStaticText* Text() const { return m_text; }
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusRecursively() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    wxStaticText* m_text;
};

}  // namespace

CQuarvoView::CQuarvoView(wxTopLevelWindow* frame, CQuarvoDoc& document)
    : wxPanel(frame, wxID_ANY),
      m_document(document),
      m_pFrame(frame) {
    CreateForm();
    m_document.SetView(this);
    m_sink = std::make_unique<CViewSink>(this, m_progress);

    ReadStoredOptions();
    ReadStoredViewerOptions();

    Bind(EVT_GROUP_TREE_SELECTION, &CQuarvoView::OnSelChangedGroupTree, this, WxId(IDC_GROUP_TREE));
    Bind(EVT_GROUP_TREE_ACTIVATED, &CQuarvoView::OnItemActivatedGroupTree, this, WxId(IDC_GROUP_TREE));
    // The tree is the form's only tab stop: Tab and Shift+Tab from it come
    // back to it instead of leaving the form for the toolbar.
    m_treeGroup->Window()->Bind(wxEVT_CHAR_HOOK, [](wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown()) return;
        event.Skip();
    });
    CommandTable::Bind(*this);
}

CQuarvoView::~CQuarvoView() {
    CloseViewerWindows();
    if (m_document.GetView() == this) m_document.SetView(nullptr);
}

// The tree in "Group File Contents" on the left takes the whole height and
// all spare width; on the right, at their natural width, "Selected File
// Information", "Selected Filetype Information" and "Extraction Progress"
// from the top, each label left of its field. The group boxes are made first
// and the controls beside them, on the view itself, so that the boxes stay
// behind and each control paints straight onto the form (the progress bar
// is repainted at once while a copy blocks). The tree, the only control that
// takes the focus, is the only tab stop.
void CQuarvoView::CreateForm() {
    auto* contents = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Group File Contents")), wxVERTICAL);
    auto* fileInfo = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Selected File Information")), wxVERTICAL);
    auto* typeInfo =
        new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Selected Filetype Information")), wxVERTICAL);
    auto* progress = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, _("Extraction Progress")), wxVERTICAL);

    m_treeGroup = CGroupTree::Create(this, WxId(IDC_GROUP_TREE));
    m_treeGroup->Window()->SetMinSize(wxSize(GetCharWidth() * 28, GetCharHeight() * 12));
    contents->Add(m_treeGroup->Window(), wxSizerFlags(1).Expand().Border());

    // A value field holds the widest number without clipping: a count or size
    // of the 32-bit range, and a little more for a total past it.
    const wxSize widest = GetTextExtent(kWidestFieldText);
    auto field = [&](int id) {
        auto* made = new SunkenField(this, WxId(id));
        made->SetMinSize(widest + made->GetWindowBorderSize() + wxSize(GetCharWidth() * 2, 4));
        return made;
    };
    // Labels in a column that takes the spare width, fields right of them.
    auto rows = [](wxStaticBoxSizer* box, std::initializer_list<std::pair<wxWindow*, wxWindow*>> pairs) {
        auto* grid = new wxFlexGridSizer(2, wxSizerFlags::GetDefaultBorder(), 2 * wxSizerFlags::GetDefaultBorder());
        grid->AddGrowableCol(0);
        for (const auto& [label, value] : pairs) {
            grid->Add(label, wxSizerFlags().CentreVertical());
            grid->Add(value);
        }
        box->Add(grid, wxSizerFlags().Expand().Border());
    };

    auto* fileSizeLabel = new wxStaticText(this, wxID_ANY, _("File size (in bytes):"));
    SunkenField* fileSize = field(IDC_FILE_SIZE);
    rows(fileInfo, {{fileSizeLabel, fileSize}});

    auto* filesLabel = new wxStaticText(this, wxID_ANY, _("Total number of files:"));
    auto* sizeLabel = new wxStaticText(this, wxID_ANY, _("Total file size (in bytes):"));
    SunkenField* totalFiles = field(IDC_TOTAL_FILES);
    SunkenField* totalSize = field(IDC_TOTAL_SIZE);
    rows(typeInfo, {{filesLabel, totalFiles}, {sizeLabel, totalSize}});

    m_progress = new CProgressBar(this, WxId(IDC_PROGRESS), wxDefaultPosition, wxDefaultSize);
    m_progress->SetMinSize(wxSize(-1, GetCharHeight() + 6));
    progress->Add(m_progress, wxSizerFlags().Expand().Border());

    const wxSizerFlags stacked = wxSizerFlags().Expand().Border(wxBOTTOM);
    auto* panel = new wxBoxSizer(wxVERTICAL);
    panel->Add(fileInfo, stacked);
    panel->Add(typeInfo, stacked);
    panel->Add(progress, stacked);

    auto* form = new wxBoxSizer(wxHORIZONTAL);
    form->Add(contents, wxSizerFlags(1).Expand().Border());
    form->Add(panel, wxSizerFlags().Border());
    SetSizer(form);

    m_fieldFileSize = fileSize->Text();
    m_fieldTotalFiles = totalFiles->Text();
    m_fieldTotalSize = totalSize->Text();
    // Screen readers read each value with the label beside it.
    accessibility::LabelFor(fileSizeLabel, m_fieldFileSize);
    accessibility::LabelFor(filesLabel, m_fieldTotalFiles);
    accessibility::LabelFor(sizeLabel, m_fieldTotalSize);
    m_formSize = form->GetMinSize();
}

void CQuarvoView::UpdateData() {
    m_fieldFileSize->SetLabel(wxString::FromUTF8(m_panel.fileSize));
    m_fieldTotalFiles->SetLabel(wxString::FromUTF8(m_panel.totalFiles));
    m_fieldTotalSize->SetLabel(wxString::FromUTF8(m_panel.totalSize));
}

void CQuarvoView::ResetPanel() {
    m_panel.Clear();
    UpdateData();
    m_progress->SetValue(0);
}

void CQuarvoView::OnUpdate(DocumentChange change) {
    switch (change) {
    case DocumentChange::Listing:
        CloseViewerWindows();  // they show entries of the group that goes
        ForgetViewerCopies();
        m_treeGroup->ShowListing(m_document.Listing());
        break;
    case DocumentChange::Opened:
        ResetPanel();
        m_pFrame->SetTitle(m_document.GetFrameTitle());
        break;
    case DocumentChange::Closed:
        CloseViewerWindows();
        ForgetViewerCopies();
        m_treeGroup->ShowListing(nullptr);
        m_pFrame->SetTitle(m_document.GetFrameTitle());
        break;
    }
}

void CQuarvoView::OnSelChangedGroupTree(CGroupTreeEvent&) {
    m_progress->SetValue(0);
    const std::vector<GroupTreeNode> selection = m_treeGroup->Selection();
    const std::vector<quarvo::CategoryEntry> entries = m_treeGroup->SelectedEntries();
    if (selection.size() == 1 && selection[0].IsCategory()) {
        const quarvo::ListedCategory* category = m_treeGroup->Category(selection[0]);
        m_panel.SelectCategory(category->entries.size(), category->totalSize);
    } else if (selection.size() == 1 && entries.size() == 1) {
        m_panel.SelectEntry(entries[0].location.size);
    } else if (entries.size() > 1 && entries.size() == selection.size()) {
        m_panel.SelectEntries(entries.size(), SelectionTotal(entries));
    } else {
        m_panel.Clear();  // nothing, or categories and entries together: no command acts on it
    }
    UpdateData();
}

// Extract Selected File acts on entries alone, Extract Selected Filetype on
// one category alone; a selection mixing them enables neither.
bool CQuarvoView::CanExtractFile() const {
    const std::vector<GroupTreeNode> selection = m_treeGroup->Selection();
    return !selection.empty() &&
           std::all_of(selection.begin(), selection.end(), [](const GroupTreeNode& n) { return n.IsEntry(); });
}

bool CQuarvoView::CanExtractFiletype() const {
    const std::vector<GroupTreeNode> selection = m_treeGroup->Selection();
    return selection.size() == 1 && selection[0].IsCategory();
}

void CQuarvoView::OnUpdateExtractFile(wxUpdateUIEvent& event) { event.Enable(CanExtractFile()); }
void CQuarvoView::OnUpdateExtractFiletype(wxUpdateUIEvent& event) { event.Enable(CanExtractFiletype()); }

// A failure of the file layer ends the command; what was written stays.
template <class F>
void CQuarvoView::RunCommand(F&& body) {
    try {
        body();
    } catch (const quarvo::FileException& e) {
        ShowFileErrorBox(m_pFrame, e);
    } catch (const std::bad_alloc&) {
        ShowOutOfMemoryBox(m_pFrame);
    }
}

void CQuarvoView::OnExtractFile() {
    const std::vector<quarvo::CategoryEntry> entries = m_treeGroup->SelectedEntries();
    if (!CanExtractFile() || !m_document.GroupFile()) return;
    if (entries.size() > 1) {
        ExtractSelectedFiles();
        return;
    }
    ExtractOneFile(*m_treeGroup->Entry(m_treeGroup->Selection().front()));
}

void CQuarvoView::ExtractOneFile(const quarvo::ListedEntry& entry) {
    const CommandScope running(m_nCommandDepth);
    const std::string name = quarvo::Windows1252ToUtf8(entry.Name());
    const quarvo::EntryLocation location = entry.Location();

    const wxString suggested = wxString::FromUTF8(SuggestedExtractName(
        m_dlgOptions.m_strDefaultDir.utf8_string(), IsOn(m_dlgOptions.m_bUseDefaultDir), name));
    // The dialog takes folder and name apart. The suggested file name holds no
    // separator, so the cut at the last one keeps the whole default folder (a
    // doubled separator included) and nothing of the entry's name picks it.
    wxString folder, file = suggested;
    const size_t cut = suggested.find_last_of(wxString(quarvo::kPathSeparator));
    if (cut != wxString::npos) {
        folder = suggested.substr(0, cut + 1);
        file = suggested.substr(cut + 1);
    } else if (wxDirExists(m_strLastSaveFolder)) {
        folder = m_strLastSaveFolder;  // where the user saved last, not the working folder
    }
#ifdef __WXMSW__
    const wxString title;  // the system's own "Save As"
#else
    const wxString title = _("Save As");
#endif
    wxFileDialog dialog(m_pFrame, title, folder, file, _("All Files (*.*)") + "|*.*",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    const int result = dialog.ShowModal();
    Update();  // the area the dialog covered, before the copy blocks
    if (result != wxID_OK) return;
    m_strLastSaveFolder = wxFileName(dialog.GetPath()).GetPath();
    const std::string path = dialog.GetPath().utf8_string();
    RunCommand([&] { quarvo::ExtractEntry(*m_document.GroupFile(), location, path, *m_sink); });
}

std::optional<std::string> CQuarvoView::PickExtractFolder() {
    CFolderPicker picker;
    if (IsOn(m_dlgOptions.m_bUseDefaultDir)) picker.m_strInitialFolder = m_dlgOptions.m_strDefaultDir;
    picker.m_strPrompt = _("Select the destination folder:");
    picker.m_strCaption = _("Extraction Destination");
    // Without an owner given, the picker is owned by the main window and
    // modal to it. The view is checked all the same before it is used again.
    wxWeakRef<CQuarvoView> alive(this);
    if (picker.Browse(nullptr) != IDOK || !alive) return std::nullopt;
    return picker.m_strPath.utf8_string();
}

void CQuarvoView::ExtractIntoFolder(const std::vector<quarvo::CategoryEntry>& entries, const std::string& folder,
                                    std::int64_t total) {
    const CommandScope running(m_nCommandDepth);
    m_sink->BeginBatch();
    RunCommand([&] { quarvo::ExtractFiletype(*m_document.GroupFile(), entries, folder, total, *m_sink); });
    // After the batch, however it ended: one message for every entry passed over.
    m_sink->EndBatch();
}

void CQuarvoView::ExtractSelectedFiles() {
    const std::optional<std::string> folder = PickExtractFolder();
    if (!folder) return;
    // Read only now: the selection may have changed while the picker was open.
    if (!CanExtractFile() || !m_document.GroupFile()) return;
    const std::vector<quarvo::CategoryEntry> entries = m_treeGroup->SelectedEntries();
    ExtractIntoFolder(entries, *folder, SelectionTotal(entries));
}

void CQuarvoView::OnExtractFiletype() {
    const std::optional<std::string> folder = PickExtractFolder();
    if (!folder) return;
    // Read only now: the selection may have changed while the picker was open.
    if (!CanExtractFiletype() || !m_document.GroupFile()) return;
    const GroupTreeNode category = m_treeGroup->Selection().front();
    ExtractIntoFolder(quarvo::CategoryEntries(*m_treeGroup->Listing(), *m_treeGroup->Category(category)), *folder,
                      m_panel.filetypeTotal);
}

void CQuarvoView::ReadStoredOptions() {
    const CSettingsStore& profile = Profile();
    m_dlgOptions.m_strDefaultDir =
        profile.GetProfileString(kSettingsSection, kDefaultDirEntry, m_dlgOptions.m_strDefaultDir);
    m_dlgOptions.m_bUseDefaultDir =
        profile.GetProfileInt(kSettingsSection, kUseDefaultDirEntry, m_dlgOptions.m_bUseDefaultDir);
    m_dlgOptions.m_bOpenLastGroup =
        profile.GetProfileInt(kSettingsSection, kOpenLastGroupEntry, m_dlgOptions.m_bOpenLastGroup);
}

void CQuarvoView::ReadStoredViewerOptions() {
    const CSettingsStore& profile = Profile();
    m_dlgViewerOptions.m_strViewers = LoadFiletypeViewers(profile);
    m_dlgViewerOptions.m_bDoubleClickOpens = LoadDoubleClickOpens(profile);
    m_dlgViewerOptions.m_bPlaySoundsWhenOpened = LoadPlaySoundsWhenOpened(profile);
    m_dlgViewerOptions.m_strSoundFont = LoadSoundFont(profile);
}

namespace {

// OK stores every value of the dialog; one the user left as shown does not
// replace a value that another instance stored meanwhile.
CSettingsStore::WriteRule RuleFor(bool changed) {
    return changed ? CSettingsStore::WriteRule::Replace : CSettingsStore::WriteRule::KeepStored;
}

}  // namespace

void CQuarvoView::OnOptions() {
    CSettingsStore& profile = Profile();
    profile.Refresh();
    ReadStoredOptions();
    const wxString shownDir = m_dlgOptions.m_strDefaultDir;
    const int shownUse = m_dlgOptions.m_bUseDefaultDir;
    const int shownLast = m_dlgOptions.m_bOpenLastGroup;
    int result;
    {
        const CommandScope running(m_nCommandDepth);
        result = m_dlgOptions.DoModal();
    }
    if (result != IDOK) return;
    profile.WriteProfileString(kSettingsSection, kDefaultDirEntry, m_dlgOptions.m_strDefaultDir,
                               RuleFor(m_dlgOptions.m_strDefaultDir != shownDir));
    profile.WriteProfileInt(kSettingsSection, kUseDefaultDirEntry, m_dlgOptions.m_bUseDefaultDir,
                            RuleFor(m_dlgOptions.m_bUseDefaultDir != shownUse));
    profile.WriteProfileInt(kSettingsSection, kOpenLastGroupEntry, m_dlgOptions.m_bOpenLastGroup,
                            RuleFor(m_dlgOptions.m_bOpenLastGroup != shownLast));
    // Confirmed settings are kept at once, whatever ends the run later.
    profile.Save();
    ReadStoredOptions();
}

void CQuarvoView::OnFileViewingOptions() {
    CSettingsStore& profile = Profile();
    profile.Refresh();
    ReadStoredViewerOptions();
    const FiletypeViewers shownViewers = m_dlgViewerOptions.m_strViewers;
    const int shownDoubleClick = m_dlgViewerOptions.m_bDoubleClickOpens;
    const int shownPlaySounds = m_dlgViewerOptions.m_bPlaySoundsWhenOpened;
    const wxString shownSoundFont = m_dlgViewerOptions.m_strSoundFont;
    int result;
    {
        const CommandScope running(m_nCommandDepth);
        result = m_dlgViewerOptions.DoModal();
    }
    if (result != IDOK) return;
    for (std::size_t row = 0; row < shownViewers.size(); ++row) {
        const wxString& viewer = m_dlgViewerOptions.m_strViewers[row];
        profile.WriteProfileString(kFileViewersSection, FiletypeViewerKey(row), viewer,
                                   RuleFor(viewer != shownViewers[row]));
    }
    profile.WriteProfileInt(kSettingsSection, kDoubleClickOpensEntry, m_dlgViewerOptions.m_bDoubleClickOpens,
                            RuleFor(m_dlgViewerOptions.m_bDoubleClickOpens != shownDoubleClick));
    profile.WriteProfileInt(kSettingsSection, kPlaySoundsWhenOpenedEntry, m_dlgViewerOptions.m_bPlaySoundsWhenOpened,
                            RuleFor(m_dlgViewerOptions.m_bPlaySoundsWhenOpened != shownPlaySounds));
    // The default SoundFont is not written down, so that it follows the
    // system's; a path the user chose is.
    if (m_dlgViewerOptions.m_strSoundFont != shownSoundFont)
        profile.WriteProfileString(kMusicSection, kSoundFontEntry, m_dlgViewerOptions.m_strSoundFont);
    profile.Save();
    ReadStoredViewerOptions();
}

// Double click or Enter. On a category the tree does what it always does
// (expand or collapse), because the event is passed on unhandled.
void CQuarvoView::OnItemActivatedGroupTree(CGroupTreeEvent& event) {
    const GroupTreeNode node = event.Node();
    if (!IsOn(m_dlgViewerOptions.m_bDoubleClickOpens) || !m_treeGroup->Entry(node)) {
        event.Skip();
        return;
    }
    ViewEntry(node);
}

void CQuarvoView::ViewEntry(GroupTreeNode node) {
    const quarvo::ListedEntry* entry = m_treeGroup->Entry(node);
    if (!entry || !m_document.GroupFile()) return;
    const std::size_t row = quarvo::FindFiletypeRow(entry->Name());
    const wxString viewer = m_dlgViewerOptions.m_strViewers[row];
    // The group's palette file (DAT files, or the miscellaneous ones when its
    // name is not in capitals) has a viewer of the program's own: it is shown
    // there unless its filetype names a program.
    const bool groupPalette = quarvo::IsGroupPaletteName(entry->Name());
    if (IsBuiltInViewer(viewer) || (groupPalette && viewer.empty()))
        ShowInBuiltInViewer(node);
    else
        ShowWithViewerProgram(node, viewer);
}

void CQuarvoView::ShowInBuiltInViewer(GroupTreeNode node) {
    const quarvo::ListedEntry* entry = m_treeGroup->Entry(node);
    const CommandScope running(m_nCommandDepth);
    const std::string rawName(entry->Name());
    const quarvo::EntryLocation location = entry->Location();
    const std::string_view extension = quarvo::FiletypeTable()[quarvo::FindFiletypeRow(rawName)].extensions;
    const BuiltInViewerKind kind = BuiltInViewerFor(extension, rawName);

    RunCommand([&] {
        // The hex viewer reads in pages as it shows, with its own handle.
        quarvo::EntryBytes read;
        if (kind != BuiltInViewerKind::Hex)
            read = quarvo::ReadEntryBytes(*m_document.GroupFile(), location, BuiltInViewerReadLimit(kind));
        // Sounds and music play what there is, and say so.
        const bool audio = kind == BuiltInViewerKind::Sound || kind == BuiltInViewerKind::Music;
        if (read.shortRead && !audio) {
            m_sink->ShowWarning(quarvo::kError002Text, quarvo::kShortReadCaption);
            return;
        }
        ViewedEntry viewed;
        viewed.displayName = CGroupTree::DisplayText(rawName);
        viewed.bytes = std::move(read.bytes);
        viewed.cut = read.cut;
        viewed.shortRead = read.shortRead;
        viewed.size = std::max<std::int64_t>(location.size, 0);
        viewed.groupPath = m_document.GroupFile()->Path();
        viewed.location = location;
        // Looked for in directory order, as the tool does.
        if ((kind == BuiltInViewerKind::Art || kind == BuiltInViewerKind::PaletteTables ||
             kind == BuiltInViewerKind::Map || kind == BuiltInViewerKind::Voxel) && m_document.Listing())
            viewed.palette = quarvo::FindGroupPalette(*m_document.Listing(), *m_document.GroupFile());
        // The map's floors are drawn with the group's tiles.
        if (kind == BuiltInViewerKind::Map && m_document.Listing())
            viewed.groupArt = quarvo::ReadGroupArtFiles(*m_document.Listing(), quarvo::GroupFileReader(*m_document.GroupFile()));
        wxFrame* window = ShowBuiltInViewer(m_pFrame, kind, std::move(viewed));
        std::erase_if(m_viewerWindows, [](const wxWeakRef<wxFrame>& w) { return !w; });
        if (window) m_viewerWindows.emplace_back(window);
    });
}

void CQuarvoView::ShowWithViewerProgram(GroupTreeNode node, const wxString& viewer) {
    const quarvo::ListedEntry* entry = m_treeGroup->Entry(node);
    const CommandScope running(m_nCommandDepth);
    const std::string rawName(entry->Name());
    const quarvo::EntryLocation location = entry->Location();
    RunCommand([&] {
        // The same entry of this group viewed again gets the same copy.
        const std::string key = m_document.GetPathName().utf8_string() + '\n' + std::to_string(location.offset) +
                                ':' + std::to_string(location.size) + ':' + rawName;
        const std::optional<std::string> copy =
            CopyEntryForViewer(*m_document.GroupFile(), location, rawName, *m_sink, key);
        if (!copy) return;
        const wxString file = wxString::FromUTF8(*copy);
        if (viewer.empty()) {
            if (!OpenWithDesktop(m_pFrame, _("The copy of the entry"), file, kShowNormal)) RemoveViewerCopy(*copy);
            return;
        }
        const ViewerStart start = StartViewerProgram(viewer, file);
        if (start.started) return;
        RemoveViewerCopy(*copy);
        ShowMessageBox(m_pFrame, ViewerStartFailedText(viewer, start.reason), "Quarvo", wxOK | wxICON_EXCLAMATION);
    });
}

void CQuarvoView::CloseViewerWindows() {
    for (wxWeakRef<wxFrame>& window : m_viewerWindows)
        if (window) window->Destroy();
    m_viewerWindows.clear();
}

std::vector<wxFrame*> CQuarvoView::ViewerWindows() const {
    std::vector<wxFrame*> open;
    for (const wxWeakRef<wxFrame>& window : m_viewerWindows)
        if (window && !window->IsBeingDeleted()) open.push_back(window.get());
    return open;
}
