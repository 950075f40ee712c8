#include "accessibility.h"

#include <wx/window.h>

// Windows' own accessibility names a static control's neighbour from the
// label before it, reads the native status bar's panes, and a window's name
// from its label: nothing to add.
namespace accessibility {

void LabelFor(wxWindow*, wxWindow*) {}

void SetName(wxWindow*, const wxString&) {}

void SetStatusBarName(wxWindow*, const wxString&) {}

}  // namespace accessibility
