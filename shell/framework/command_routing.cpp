/*
 * Runs each command through an enabled check and then the view, before the frame's own handlers.
 */
#include "framework/command_routing.h"

bool CRoutingFrame::IsCommandEnabled(int wxId) {
    wxUpdateUIEvent query(wxId);
    query.SetEventObject(this);
    ProcessWindowEvent(query);
    // When no handler called Enable, the command counts as enabled.
    return !query.GetSetEnabled() || query.GetEnabled();
}

bool CRoutingFrame::TryBefore(wxEvent& event) {
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_MENU) {
        // A disabled command is dropped, whichever way it came.
        if (!IsCommandEnabled(event.GetId())) return true;
    }
    // Skipped when the event came from the view, so it is not handed back to it.
    if ((type == wxEVT_MENU || type == wxEVT_UPDATE_UI) && m_pCommandView &&
        event.GetEventObject() != m_pCommandView) {
        if (m_pCommandView->GetEventHandler()->ProcessEventLocally(event)) return true;
    }
    return wxFrame::TryBefore(event);
}
