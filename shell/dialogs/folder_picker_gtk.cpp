// The folder picker on GTK: the toolkit's own folder chooser (wxDirDialog
// is GtkFileChooserDialog in its select-folder mode), with the prompt above
// the chooser and the status line below it, as the chooser has no lines of
// its own for them.
#include "dialogs/folder_picker.h"

#include <wx/translation.h>

#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dirdlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

// A folder as one comparable form: absolute, without "." and "..", with a
// trailing separator.
wxString FolderKey(const wxString& path) {
    wxFileName name = wxFileName::DirName(path);
    name.Normalize(wxPATH_NORM_ABSOLUTE | wxPATH_NORM_DOTS);
    return name.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}

// The chooser cannot be confined to a root: a folder outside it is simply
// never accepted.
bool WithinRoot(const wxString& path, const wxString& root) {
    return root.empty() || FolderKey(path).StartsWith(FolderKey(root));
}

struct Chooser {
    CFolderPicker& picker;
    GtkWidget* dialog = nullptr;
    GtkWidget* status = nullptr;
};

// The folder the chooser would hand back now: the selected one, or the
// folder it shows when none is selected.
wxString ChosenFolder(GtkFileChooser* chooser) {
    gchar* name = gtk_file_chooser_get_filename(chooser);
    const wxString path = name ? wxString::FromUTF8(name) : wxString();
    g_free(name);
    return path;
}

void OnChosenFolderChanged(GtkFileChooser* widget, gpointer data) {
    auto* chooser = static_cast<Chooser*>(data);
    const wxString path = ChosenFolder(widget);
    const folder_picker::SelectionReply reply = folder_picker::OnSelection(chooser->picker, path);
    if (reply.setStatus && chooser->status) gtk_label_set_text(GTK_LABEL(chooser->status), reply.status.utf8_str());
    // Whatever the hook says, only a folder that exists can be chosen.
    const bool accept = reply.enableOk && folder_picker::IsChoosableFolder(path) &&
                        WithinRoot(path, chooser->picker.m_strRoot);
    gtk_dialog_set_response_sensitive(GTK_DIALOG(chooser->dialog), GTK_RESPONSE_ACCEPT, accept);
}

GtkWidget* AddLine(GtkWidget* dialog, const wxString& text, bool first) {
    GtkWidget* label = gtk_label_new(text.utf8_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    gtk_widget_set_margin_start(label, 6);
    gtk_widget_set_margin_end(label, 6);
    gtk_widget_set_margin_top(label, 6);
    gtk_widget_set_margin_bottom(label, 6);
    GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
    gtk_box_pack_start(GTK_BOX(area), label, FALSE, FALSE, 0);
    if (first) gtk_box_reorder_child(GTK_BOX(area), label, 0);
    gtk_widget_show(label);
    return label;
}

}  // namespace

int CFolderPicker::Browse(wxWindow* owner) {
    m_strInitialFolder = folder_picker::NormaliseInitialFolder(m_strInitialFolder);
    if (folder_picker::ClassifyRoot(m_strRoot) == folder_picker::RootKind::Missing) return 0;
    if (!owner && wxTheApp) owner = wxTheApp->GetTopWindow();

    // The initial folder when it can be chosen, else the root of a rooted
    // picker or the home folder.
    wxString start = m_strRoot.empty() ? wxGetHomeDir() : m_strRoot;
    if (folder_picker::IsChoosableFolder(m_strInitialFolder) && WithinRoot(m_strInitialFolder, m_strRoot))
        start = m_strInitialFolder;
    start = FolderKey(start);
    if (start.length() > 1 && start.Last() == '/') start.RemoveLast();

    // wxDirDialog takes its message as the chooser's title.
    const wxString caption = folder_picker::CaptionText(m_strCaption);
    wxDirDialog dialog(owner, caption, start, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
    dialog.SetTitle(caption);
    Chooser chooser{*this};
    chooser.dialog = dialog.GetHandle();
    GtkFileChooser* widget = GTK_FILE_CHOOSER(chooser.dialog);
    gtk_file_chooser_set_local_only(widget, TRUE);
    // GTK's folder choosers confirm with "Select", not wx's "Open".
    if (GtkWidget* ok = gtk_dialog_get_widget_for_response(GTK_DIALOG(chooser.dialog), GTK_RESPONSE_ACCEPT)) {
        gtk_button_set_use_underline(GTK_BUTTON(ok), TRUE);
        gtk_button_set_label(GTK_BUTTON(ok), _("_Select").utf8_str());
    }
    const wxString prompt = folder_picker::PromptText(m_strPrompt);
    AddLine(chooser.dialog, prompt, true);
    atk_object_set_description(gtk_widget_get_accessible(chooser.dialog), prompt.utf8_str());
    if (m_bStatusText) chooser.status = AddLine(chooser.dialog, wxString(), false);
    if (!m_strRoot.empty()) gtk_file_chooser_add_shortcut_folder(widget, FolderKey(m_strRoot).utf8_str(), nullptr);
    gtk_file_chooser_set_current_folder(widget, start.utf8_str());
    g_signal_connect(widget, "selection-changed", G_CALLBACK(OnChosenFolderChanged), &chooser);
    g_signal_connect(widget, "current-folder-changed", G_CALLBACK(OnChosenFolderChanged), &chooser);
    OnChosenFolderChanged(widget, &chooser);

    const int result = dialog.ShowModal();
    g_signal_handlers_disconnect_by_data(widget, &chooser);
    if (result != wxID_OK) return 0;
    const wxString path = dialog.GetPath();
    // The folder may have gone, or been typed, since the chooser last looked.
    if (!folder_picker::BrowseResult(true, path) || !WithinRoot(path, m_strRoot)) return 0;
    m_strPath = path;
    return 1;
}
