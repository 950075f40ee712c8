#pragma once
// The view's extraction progress bar, range 0 to 100: the toolkit's own
// gauge, so that screen readers find a progress bar and read its value.
//
// A copy runs on the event loop's thread: the bar has to be drawn at each
// chunk without the loop's help (Update()), which a native gauge does not
// do by itself on GTK 3 (it measures its filled part at the next layout).

#include <wx/gauge.h>

class CProgressBar : public wxGauge {
public:
    CProgressBar(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);

    // Positions below 0 show as 0, above 100 as 100. A change is drawn at the
    // next repaint; Update() draws it at once.
    void SetValue(int value) override;
    // Lays the bar out for its value and draws it now, also while the event
    // loop is held.
    void Update() override;

    // Never takes the focus: the tree is the form's only tab stop.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }
};
