#include "framework/open_dialogs.h"

#if defined(__WXGTK__)
#include <gtk/gtk.h>
#endif

#include <algorithm>

int COpenDialogs::Enter(wxDialog* dialog) {
    if (refusing_) return wxID_CANCEL;
    open_.push_back({dialog, false});
    return wxID_NONE;
}

void COpenDialogs::Exit(wxDialog* dialog) {
    const auto it = std::find_if(open_.rbegin(), open_.rend(), [dialog](const Open& o) { return o.dialog == dialog; });
    if (it != open_.rend()) open_.erase(std::next(it).base());
    if (closed_) closed_();
}

namespace {

// Whether the dialog runs its modal loop: wx's own, or GTK's for its message boxes.
bool IsShowing(wxDialog* dialog) {
    if (dialog->IsModal()) return true;
#if defined(__WXGTK__)
    GtkWidget* widget = dialog->GetHandle();
    return widget && GTK_IS_DIALOG(widget) && gtk_widget_get_visible(widget);
#else
    return false;
#endif
}

}  // namespace

void COpenDialogs::Prune() {
    open_.erase(std::remove_if(open_.begin(), open_.end(),
                               [](const Open& o) { return !o.dialog || (!o.cancelled && !IsShowing(o.dialog)); }),
                open_.end());
}

bool COpenDialogs::CancelInnermost() {
    Prune();
    if (open_.empty() || open_.back().cancelled) return false;
    wxDialog* dialog = open_.back().dialog;
    // Only the innermost loop can end first; an outer one waits its turn.
    if (dialog->IsModal()) {
        open_.back().cancelled = true;
        dialog->EndModal(wxID_CANCEL);
        return true;
    }
#if defined(__WXGTK__)
    // GTK's own message boxes run their own loop, which a response ends.
    if (GtkWidget* widget = dialog->GetHandle(); widget && GTK_IS_DIALOG(widget)) {
        open_.back().cancelled = true;
        gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_CANCEL);
        return true;
    }
#endif
    return false;
}
