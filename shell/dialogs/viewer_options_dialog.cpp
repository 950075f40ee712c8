/*
 * Edits the viewer path of each filetype, two check boxes and the SoundFont path. The viewer paths
 * are edited in m_edits, a copy of m_strViewers made when the dialog opens. The list box maps its
 * sorted items back to table rows, and the viewer field shows and writes the selected row's entry.
 * Only OnOK copies m_edits back, so Cancel leaves m_strViewers as it was, while the check boxes
 * and the SoundFont field go through DoDataExchange instead.
 */
#include "dialogs/viewer_options_dialog.h"

#include <wx/translation.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdint>

#include "filetype_catalogue.h"
#include "framework/resource_ids.h"
#include "resource.h"
#include "translation.h"

CViewerOptionsDialog::CViewerOptionsDialog(wxWindow* parent)
    : CModalDialog(_("File Viewing Options"), false, parent) {
    // Selecting a filetype refills the viewer field, and each text change in that field is stored
    // for the selected row.
    OnControl(wxEVT_LISTBOX, IDC_FILETYPE_LIST, &CViewerOptionsDialog::OnSelectFiletype);
    OnControl(wxEVT_TEXT, IDC_VIEWER_PATH, &CViewerOptionsDialog::OnViewerEdited);
    OnControl(wxEVT_BUTTON, IDC_CHANGE_VIEWER, &CViewerOptionsDialog::OnChangeViewer);
    OnControl(wxEVT_BUTTON, IDC_CHANGE_SOUNDFONT, &CViewerOptionsDialog::OnChangeSoundFont);
}

// The box "File Viewer Settings": on the left "Filetype" over the list, on
// the right "Associated Viewer" over the field with "Change..." under it.
// Under the box the double-click and play-sounds check boxes, then the box
// "Music" with "SoundFont", its field and "Change..." in a row; OK and
// Cancel at the bottom right, in the platform's order. Tab order: OK,
// Cancel, the list, the field, "Change...", the check boxes, the SoundFont
// field and its "Change...".
void CViewerOptionsDialog::CreateControls(wxDialog* dialog) {
    auto* ok = new wxButton(dialog, WxId(IDOK), _("OK"));
    ok->SetDefault();
    auto* cancel = new wxButton(dialog, WxId(IDCANCEL), _("Cancel"));
    auto* settings = new wxStaticBoxSizer(wxHORIZONTAL, dialog, _("File Viewer Settings"));
    wxStaticBox* box = settings->GetStaticBox();
    auto* list = new wxListBox(box, WxId(IDC_FILETYPE_LIST), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                               wxLB_SINGLE | wxLB_SORT | wxLB_ALWAYS_SB);
    auto* filetypeLabel = new wxStaticText(box, wxID_ANY, _("Filetype"));
    auto* viewerLabel = new wxStaticText(box, wxID_ANY, _("Associated Viewer"));
    auto* field = new wxTextCtrl(box, WxId(IDC_VIEWER_PATH), wxString());
    auto* change = new wxButton(box, WxId(IDC_CHANGE_VIEWER), _("Change..."));
    auto* doubleClick =
        new wxCheckBox(dialog, WxId(IDC_DBLCLICK_OPENS), _("&Double click on file opens associated viewer"));
    auto* playSounds = new wxCheckBox(dialog, WxId(IDC_PLAY_SOUNDS), _("&Play sounds when opened"));
    auto* music = new wxStaticBoxSizer(wxHORIZONTAL, dialog, _("Music"));
    wxStaticBox* musicBox = music->GetStaticBox();
    auto* soundFontLabel = new wxStaticText(musicBox, wxID_ANY, _("SoundFont"));
    auto* soundFont = new wxTextCtrl(musicBox, WxId(IDC_SOUNDFONT_PATH), wxString());
    auto* changeSoundFont = new wxButton(musicBox, WxId(IDC_CHANGE_SOUNDFONT), _("C&hange..."));

    // The list shows every filetype's label whole beside its scroll bar, and
    // about ten of them at once.
    int widest = 0;
    for (const auto& row : quarvo::FiletypeTable())
        widest = std::max(widest, list->GetTextExtent(TranslatedText(row.label)).x);
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
    // The width is the widest translated label plus the scroll bar's width and four default
    // borders of padding; the height is twelve character heights.
    list->SetMinSize(wxSize(widest + scrollBar + 4 * wxSizerFlags::GetDefaultBorder(), list->GetCharHeight() * 12));
    field->SetMinSize(wxSize(field->GetTextExtent(wxString('x', 28)).x, -1));

    const wxSizerFlags gap = wxSizerFlags().Border(wxTOP);
    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(filetypeLabel);
    left->Add(list, wxSizerFlags(1).Expand().Border(wxTOP));
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(viewerLabel);
    right->Add(field, wxSizerFlags().Expand().Border(wxTOP));
    right->Add(change, gap);
    settings->Add(left, wxSizerFlags().Expand().Border());
    settings->Add(right, wxSizerFlags(1).Border());

    wxStdDialogButtonSizer* buttons = OkCancelButtonRow(ok, cancel);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(settings, wxSizerFlags(1).Expand().DoubleBorder(wxLEFT | wxRIGHT | wxTOP));
    top->Add(doubleClick, wxSizerFlags().DoubleBorder(wxLEFT | wxRIGHT | wxTOP));
    top->Add(playSounds, wxSizerFlags().DoubleBorder(wxLEFT | wxRIGHT | wxTOP));
    music->Add(soundFontLabel, wxSizerFlags().CentreVertical().Border());
    music->Add(soundFont, wxSizerFlags(1).CentreVertical().Border(wxTOP | wxBOTTOM));
    music->Add(changeSoundFont, wxSizerFlags().CentreVertical().Border());
    top->Add(music, wxSizerFlags().Expand().DoubleBorder(wxLEFT | wxRIGHT | wxTOP));
    top->Add(buttons, wxSizerFlags().Expand().DoubleBorder());
    dialog->SetSizer(top);
}

// Only the check boxes and the SoundFont path are exchanged here; the viewer field belongs to
// whichever row is selected, so ShowSelectedViewer and OnViewerEdited handle it.
void CViewerOptionsDialog::DoDataExchange(DataExchange& dx) {
    dx.Check(IDC_DBLCLICK_OPENS, m_bDoubleClickOpens);
    dx.Check(IDC_PLAY_SOUNDS, m_bPlaySoundsWhenOpened);
    dx.Text(IDC_SOUNDFONT_PATH, m_strSoundFont);
}

bool CViewerOptionsDialog::OnInitDialog() {
    // ShowSelectedViewer below reads m_edits by row, so the copy must exist before it runs.
    m_edits = m_strViewers;
    if (auto* list = dynamic_cast<wxListBox*>(Control(IDC_FILETYPE_LIST))) {
        // The list sorts the labels itself; each item keeps its row.
        const auto& table = quarvo::FiletypeTable();
        for (std::size_t row = 0; row < table.size(); ++row) {
            const int at = list->Append(TranslatedText(table[row].label));
            // The row is stored plus one so that an item with null client data reads back as -1 in
            // SelectedRow; row 0 is stored as 1 and read back as 0.
            list->SetClientData(static_cast<unsigned>(at), reinterpret_cast<void*>(row + 1));
        }
        // This is the first item in sorted order, which need not be table row 0.
        if (list->GetCount() > 0) list->SetSelection(0);
    }
    CModalDialog::OnInitDialog();
    ShowSelectedViewer();
    return true;
}

int CViewerOptionsDialog::SelectedRow() const {
    auto* list = dynamic_cast<wxListBox*>(Control(IDC_FILETYPE_LIST));
    if (!list) return -1;
    const int at = list->GetSelection();
    if (at == wxNOT_FOUND) return -1;
    // For example, an item whose client data is 3 gives row 2; a missing list or selection gives
    // -1, which callers treat as no row.
    return static_cast<int>(reinterpret_cast<std::uintptr_t>(list->GetClientData(static_cast<unsigned>(at)))) - 1;
}

void CViewerOptionsDialog::ShowSelectedViewer() {
    auto* field = dynamic_cast<wxTextCtrl*>(Control(IDC_VIEWER_PATH));
    if (!field) return;
    const int row = SelectedRow();
    // Filling the field is no edit: the change it raises is not taken.
    wxString value = row >= 0 ? m_edits[static_cast<std::size_t>(row)] : wxString();
    field->ChangeValue(value);
    // With no row selected, the field and its Change button are disabled, so no edit can be typed
    // without a row to hold it.
    field->Enable(row >= 0);
    if (wxWindow* change = Control(IDC_CHANGE_VIEWER)) change->Enable(row >= 0);
}

void CViewerOptionsDialog::OnSelectFiletype() { ShowSelectedViewer(); }

void CViewerOptionsDialog::OnViewerEdited() {
    const int row = SelectedRow();
    auto* field = dynamic_cast<wxTextCtrl*>(Control(IDC_VIEWER_PATH));
    // Every change stores the field's whole value in the selected row's entry, so switching
    // filetypes keeps earlier edits.
    if (row >= 0 && field) m_edits[static_cast<std::size_t>(row)] = field->GetValue();
}

void CViewerOptionsDialog::OnChangeViewer() {
    auto* field = dynamic_cast<wxTextCtrl*>(Control(IDC_VIEWER_PATH));
    if (SelectedRow() < 0 || !field) return;
    wxString folder, file;
    const wxString current = field->GetValue();
    // A built-in viewer name, an empty field or a relative path gives no starting folder or file,
    // and the file dialog opens with its own default.
    if (!current.empty() && !IsBuiltInViewer(current)) {
        const wxFileName name(current);
        if (name.IsAbsolute()) {
            folder = name.GetPath();
            file = name.GetFullName();
        }
    }
#ifdef __WINDOWS__
    const wxString wildcard = _("Programs (*.exe)") + "|*.exe";
#else
    const wxString wildcard = _("All Files (*)") + "|*";
#endif
    wxFileDialog dialog(Window(), _("Select Viewer"), folder, file, wildcard,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // Cancelling the file dialog leaves the field and m_edits unchanged.
    if (dialog.ShowModal() != wxID_OK) return;
    field->SetValue(dialog.GetPath());  // raises the change, which keeps it
}

void CViewerOptionsDialog::OnChangeSoundFont() {
    auto* field = dynamic_cast<wxTextCtrl*>(Control(IDC_SOUNDFONT_PATH));
    if (!field) return;
    const wxFileName current(field->GetValue());
    // As for the viewer, only an absolute path seeds the starting folder and file name.
    wxFileDialog dialog(Window(), _("Select SoundFont"), current.IsAbsolute() ? current.GetPath() : wxString(),
                        current.IsAbsolute() ? current.GetFullName() : wxString(),
                        _("SoundFonts (*.sf2)|*.sf2;*.SF2|All Files (*)|*"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK) return;
    // The path goes into the field only; m_strSoundFont takes it when the data exchange in OnOK
    // runs.
    field->SetValue(dialog.GetPath());
}

void CViewerOptionsDialog::OnOK() {
    // If the data exchange fails, the dialog stays open and m_strViewers keeps its old value.
    if (!UpdateData(true)) return;
    m_strViewers = m_edits;
    EndDialog(IDOK);
}
