#pragma once
// The File Viewing Options dialog: the viewer of each filetype, whether a
// double click on an entry views it, whether sounds play when their viewer
// opens, and the SoundFont for music. Its members are the live settings of the
// run; the dialog itself never touches the settings store (the view writes
// them after OK).

#include "framework/modal_dialog.h"
#include "viewers/viewer_settings.h"

class CViewerOptionsDialog : public CModalDialog {
public:
    explicit CViewerOptionsDialog(wxWindow* parent = nullptr);

    FiletypeViewers m_strViewers = DefaultFiletypeViewers();  // by filetype row
    int m_bDoubleClickOpens = 1;  // 1: double click or Enter on an entry views it
    int m_bPlaySoundsWhenOpened = 1;  // 1: the sound and music viewers start playing at once
    wxString m_strSoundFont = DefaultSoundFont();  // renders MIDI

protected:
    void CreateControls(wxDialog* dialog) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(DataExchange& dx) override;

    void OnSelectFiletype();
    void OnViewerEdited();
    void OnChangeViewer();
    void OnChangeSoundFont();

private:
    // The row of the filetype selected in the list, or -1.
    int SelectedRow() const;
    void ShowSelectedViewer();

    // The edits of this showing, by row; taken over on OK only.
    FiletypeViewers m_edits;
};
