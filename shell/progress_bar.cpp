#include "progress_bar.h"

#include <algorithm>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

CProgressBar::CProgressBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxGauge(parent, id, 100, pos, size, wxGA_HORIZONTAL | wxGA_SMOOTH) {}

void CProgressBar::SetValue(int value) {
    value = std::clamp(value, 0, GetRange());
    if (value == GetValue()) return;
#ifdef __WXMSW__
    // With visual styles the bar glides towards a higher position on a timer
    // (which a held event loop never runs); a lower one is shown at once.
    if (value < GetRange()) {
        wxGauge::SetValue(value + 1);
    } else {
        SetRange(GetRange() + 1);
        wxGauge::SetValue(GetRange());
        wxGauge::SetValue(value);
        SetRange(value);
        return;
    }
#endif
    wxGauge::SetValue(value);
}

void CProgressBar::Update() {
#ifdef __WXGTK__
    // GTK queues the new width of the filled part for its next frame;
    // allocating the bar again at its place measures it now.
    GtkWidget* widget = GetHandle();
    if (widget && gtk_widget_get_mapped(widget)) {
        GtkAllocation allocation;
        gtk_widget_get_allocation(widget, &allocation);
        gtk_widget_size_allocate(widget, &allocation);
    }
#endif
    wxGauge::Update();
}
