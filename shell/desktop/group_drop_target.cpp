/*
 * Refuses a drop while taking says no; otherwise restores and raises the frame, then opens every
 * path in order.
 */
#include "desktop/group_drop_target.h"

#include <wx/toplevel.h>

bool CGroupDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) {
    if (!m_taking()) return false;
    if (m_pFrame->IsIconized()) m_pFrame->Iconize(false);
    m_pFrame->Raise();
    for (const wxString& path : paths) m_open(path);
    return true;
}
