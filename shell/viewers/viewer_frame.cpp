/*
 * Sets up the shared frame of a viewer window. The constructor gives it its title and icons and
 * centres it over the owner's top-level window, clamped into the client area of that window's
 * display. It then defends that spot against a window manager's first moves. A bare Escape closes
 * the frame, and AddSaveMenu adds a File menu with a save item and Close. The move handler and its
 * deferred correction share placed_ and corrections_: each move elsewhere uses up one of three
 * corrections, and a move onto placed_ ends them.
 */
#include "viewers/viewer_frame.h"

#include <wx/translation.h>

#include <wx/display.h>
#include <wx/menu.h>

#include <algorithm>

#include "resource.h"
#include "framework/resources.h"

CViewerFrame::CViewerFrame(wxWindow* owner, const wxString& displayName, const wxSize& size)
    : wxFrame(nullptr, wxID_ANY, TitleFor(displayName), wxDefaultPosition, size) {
    SetIcons(LoadIconResource(IDR_MAINFRAME));
    // Over the owner's window, on the owner's display, and never off it.
    wxWindow* top = owner ? wxGetTopLevelParent(owner) : nullptr;
    if (top) {
        const wxRect over = top->GetScreenRect();
        const int display = wxDisplay::GetFromWindow(top);
        // GetFromWindow gives wxNOT_FOUND for a window on no known display; display 0's client
        // area is used then.
        const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0u : unsigned(display)).GetClientArea();
        wxRect placed(over.GetPosition() + (over.GetSize() - size) / 2, size);
        // The right edge is pulled inside the area first, then the left edge wins. Example: an
        // area from 0 to 1919 wide, a width of 760 and x 1500 give min(1500, 1919 - 760) = 1159. A
        // window wider than the area ends up at area.x.
        placed.x = std::max(area.x, std::min(placed.x, area.GetRight() - placed.width));
        placed.y = std::max(area.y, std::min(placed.y, area.GetBottom() - placed.height));
        SetPosition(placed.GetPosition());
        placed_ = placed.GetPosition();
        // A window manager may still put a new window where it likes (openbox
        // does at times): the first moves after showing bring it back, a few
        // times at most so that nothing is fought over.
        Bind(wxEVT_MOVE, [this](wxMoveEvent& event) {
            event.Skip();
            // corrections_ is 0 once the window has been seen at placed_ or the three tries are
            // spent, and moves before showing are left alone.
            if (corrections_ <= 0 || !IsShown()) return;
            if (GetPosition() == placed_) {
                corrections_ = 0;
                return;
            }
            --corrections_;
            // Deferred so the move being handled finishes before the window is put back; the
            // position is checked again then, since it may already be right.
            CallAfter([this] {
                if (corrections_ >= 0 && GetPosition() != placed_) SetPosition(placed_);
            });
        });
    }
    Bind(wxEVT_CHAR_HOOK, &CViewerFrame::OnCharHook, this);
}

wxPoint CViewerFrame::IntendedPosition() const { return placed_; }

void CViewerFrame::AddSaveMenu(const wxString& saveLabel, std::function<void()> save, std::function<bool()> canSave) {
    auto* menus = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(wxID_SAVEAS, saveLabel);
    file->AppendSeparator();
    file->Append(wxID_CLOSE, _("&Close"));
    menus->Append(file, _("&File"));
    SetMenuBar(menus);
    Bind(wxEVT_MENU, [save = std::move(save)](wxCommandEvent&) { save(); }, wxID_SAVEAS);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(); }, wxID_CLOSE);
    Bind(wxEVT_UPDATE_UI, [canSave = std::move(canSave)](wxUpdateUIEvent& e) { e.Enable(canSave()); }, wxID_SAVEAS);
}

wxString CViewerFrame::TitleFor(const wxString& displayName) {
    return wxString::Format(_("%s - Quarvo Viewer"), displayName);
}

void CViewerFrame::OnCharHook(wxKeyEvent& event) {
    // Only Escape with no modifier closes; any other key goes on to the focused control.
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE) {
        Close();
        return;
    }
    event.Skip();
}
