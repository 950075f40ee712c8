/*
 * Sets names, roles and label relations on the ATK objects that GTK keeps for wx windows. Each
 * function does nothing when a window or its accessible object is missing.
 */
#include "accessibility.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace accessibility {

namespace {

AtkObject* Accessible(wxWindow* window) {
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}

}  // namespace

void LabelFor(wxWindow* label, wxWindow* field) {
    AtkObject* from = Accessible(label);
    AtkObject* to = Accessible(field);
    // Both directions are added, so a reader finds the label from the field and the field from the
    // label.
    if (!from || !to) return;
    atk_object_add_relationship(from, ATK_RELATION_LABEL_FOR, to);
    atk_object_add_relationship(to, ATK_RELATION_LABELLED_BY, from);
}

void SetName(wxWindow* window, const wxString& name) {
    if (AtkObject* object = Accessible(window)) atk_object_set_name(object, name.utf8_str());
}

void SetStatusBarName(wxWindow* window, const wxString& name) {
    if (AtkObject* object = Accessible(window)) {
        atk_object_set_role(object, ATK_ROLE_STATUSBAR);
        atk_object_set_name(object, name.utf8_str());
    }
}

}  // namespace accessibility
