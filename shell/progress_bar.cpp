#include "progress_bar.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

#include <algorithm>

CProgressBar::CProgressBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
    : wxWindow(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CProgressBar::OnPaint, this);
}

void CProgressBar::SetValue(int value) {
    value = std::clamp(value, 0, GetRange());
    if (value == m_value) return;
    m_value = value;
    Refresh(false);
}

void CProgressBar::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
    dc.Clear();
    wxRendererNative::Get().DrawGauge(this, dc, GetClientRect(), m_value, GetRange());
}
