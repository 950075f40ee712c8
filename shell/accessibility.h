#pragma once
// What assistive technology reads of windows that the toolkit leaves
// unnamed: which label names a field, the name and role of windows wx
// draws itself (the status bar).

#include <wx/string.h>

class wxWindow;

namespace accessibility {

// `label` names `field`: a screen reader reads the field with the label's
// text (labelled-by / label-for).
void LabelFor(wxWindow* label, wxWindow* field);

// The name a screen reader reads for `window`.
void SetName(wxWindow* window, const wxString& name);

// `window` is read as a status bar, named `name`.
void SetStatusBarName(wxWindow* window, const wxString& name);

}  // namespace accessibility
