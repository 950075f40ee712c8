#pragma once
// Answers the folder picker (GTK's folder chooser) as the user does: reads
// the folder it shows and its lines, goes to another folder, presses its
// buttons. For steps of a ModalAnswerer.

#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "modal_answerer.h"

namespace picker_answer {

inline GtkFileChooser* Chooser(wxDialog* dialog) {
    GtkWidget* widget = dialog ? dialog->GetHandle() : nullptr;
    return widget && GTK_IS_FILE_CHOOSER(widget) ? GTK_FILE_CHOOSER(widget) : nullptr;
}

inline bool IsFolderPicker(wxDialog* dialog) {
    GtkFileChooser* chooser = Chooser(dialog);
    return chooser && gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER;
}

// The folder OK would hand back now.
inline wxString ChosenFolder(wxDialog* dialog) {
    gchar* name = gtk_file_chooser_get_filename(Chooser(dialog));
    const wxString path = name ? wxString::FromUTF8(name) : wxString();
    g_free(name);
    return path;
}

// Goes to `folder` as typing it in the chooser's location does; the chooser
// takes a moment to read it.
inline void GoTo(wxDialog* dialog, const wxString& folder) {
    ASSERT_TRUE(IsFolderPicker(dialog));
    gtk_file_chooser_unselect_all(Chooser(dialog));
    gtk_file_chooser_set_current_folder(Chooser(dialog), folder.utf8_str());
    EXPECT_TRUE(PumpUntil([&] { return ChosenFolder(dialog) == folder; })) << folder;
}

inline GtkWidget* OkButton(wxDialog* dialog) {
    return gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog->GetHandle()), GTK_RESPONSE_ACCEPT);
}

inline bool CanAccept(wxDialog* dialog) {
    GtkWidget* ok = OkButton(dialog);
    return ok && gtk_widget_is_sensitive(ok);
}

// OK as a click gives it: nothing when it is disabled.
inline void Accept(wxDialog* dialog) {
    if (CanAccept(dialog)) gtk_button_clicked(GTK_BUTTON(OkButton(dialog)));
}

inline void Cancel(wxDialog* dialog) {
    gtk_dialog_response(GTK_DIALOG(dialog->GetHandle()), GTK_RESPONSE_CANCEL);
}

// The lines of the picker's own around the chooser: the prompt, then the
// status line when there is one.
inline std::vector<wxString> Lines(wxDialog* dialog) {
    std::vector<wxString> lines;
    GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog->GetHandle()));
    GList* children = gtk_container_get_children(GTK_CONTAINER(area));
    for (GList* child = children; child; child = child->next)
        if (GTK_IS_LABEL(child->data)) lines.push_back(wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(child->data))));
    g_list_free(children);
    return lines;
}

}  // namespace picker_answer

// Picks `folder` in the folder picker; `meanwhile` runs before OK is pressed.
// `initial` and `caption` receive what the picker showed first.
inline std::function<void(wxDialog*)> PickFolder(const std::filesystem::path& folder,
                                                 std::function<void()> meanwhile = {},
                                                 wxString* initial = nullptr, wxString* caption = nullptr) {
    return [=](wxDialog* dialog) {
        // A failure still ends the dialog, or its loop would wait for ever.
        if (!picker_answer::IsFolderPicker(dialog)) {
            ADD_FAILURE() << "not the folder picker: " << dialog->GetTitle();
            dialog->EndModal(wxID_CANCEL);
            return;
        }
        if (initial) *initial = picker_answer::ChosenFolder(dialog);
        if (caption) *caption = dialog->GetTitle();
        picker_answer::GoTo(dialog, wxString::FromUTF8(folder.string()));
        if (meanwhile) meanwhile();
        EXPECT_TRUE(picker_answer::CanAccept(dialog)) << folder;
        if (picker_answer::CanAccept(dialog))
            picker_answer::Accept(dialog);
        else
            picker_answer::Cancel(dialog);
    };
}
