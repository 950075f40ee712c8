#pragma once
// The view's extraction progress bar, range 0 to 100.
//
// The program draws it itself, with the platform's own look for a gauge: a
// native progress widget re-measures its filled part only when its toolkit
// next lays the window out (GTK 3), so a bar moved while a copy blocks the
// event loop, or moved inside the scrolled form, could keep an old picture.
// Drawn here, what is on screen follows the value whenever it is repainted.

#include <wx/window.h>

class CProgressBar : public wxWindow {
public:
    CProgressBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    int GetRange() const { return 100; }
    int GetValue() const { return m_value; }
    // Positions below 0 show as 0, above 100 as 100. A change is drawn at the
    // next repaint; Update() draws it at once.
    void SetValue(int value);

    // Never takes the focus: the tree is the form's only tab stop.
    bool AcceptsFocus() const override { return false; }
    bool AcceptsFocusFromKeyboard() const override { return false; }

private:
    void OnPaint(wxPaintEvent& event);

    int m_value = 0;
};
