/*
 * Takes dropped files only while m_taking() is true, restores and raises the frame, and passes
 * each path to the opener in drop order.
 */
#include "group_drop_target.h"

#include <wx/toplevel.h>

bool CGroupDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) {
    if (!m_taking()) return false;
    if (auto* top = dynamic_cast<wxTopLevelWindow*>(m_pFrame)) {
        if (top->IsIconized()) top->Iconize(false);
        top->Raise();
    }
    for (const wxString& path : paths) m_open(path);
    return true;
}
