// The File Viewing Options dialog on real windows: the filetype list, the
// viewer shown and kept for each filetype, "Change...", OK and Cancel, and
// the settings it stands for.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/fileconf.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/settings.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "modal_answerer.h"
#include "framework/profile_sections.h"
#include "framework/settings_store.h"
#include "dialogs/viewer_options_dialog.h"
#include "viewers/viewer_settings.h"

namespace {

namespace fs = std::filesystem;

wxListBox* FiletypeList(wxDialog* d) { return wxDynamicCast(d->FindWindow(WxId(IDC_FILETYPE_LIST)), wxListBox); }
wxTextCtrl* ViewerField(wxDialog* d) { return wxDynamicCast(d->FindWindow(WxId(IDC_VIEWER_PATH)), wxTextCtrl); }

// Selects a filetype as a click in the list does.
void ChooseFiletype(wxDialog* d, const wxString& label) {
    wxListBox* list = FiletypeList(d);
    const int at = list->FindString(label, true);
    ASSERT_NE(at, wxNOT_FOUND) << label;
    list->SetSelection(at);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(at);
    list->GetEventHandler()->ProcessEvent(event);
}

// Types into the viewer field as the keyboard does: the field raises its change.
void TypeViewer(wxDialog* d, const wxString& text) { ViewerField(d)->SetValue(text); }

std::size_t Row(const char* key) {
    for (std::size_t row = 0; row < quarvo::kFiletypeCount; ++row)
        if (std::string(FiletypeViewerKey(row)) == key) return row;
    ADD_FAILURE() << "no filetype " << key;
    return 0;
}

// The list shows the twelve labels in the list box's order, the first one
// selected with its viewer in the field; each filetype shows its own viewer.
TEST(ViewerOptionsDialog, ListsTheFiletypesAndShowsEachViewer) {
    CViewerOptionsDialog dialog;
    dialog.m_strViewers[Row("MAP")] = "/opt/maps/mapview";
    ModalAnswerer answers;
    answers.Interact([](wxDialog* d) {
        wxListBox* list = FiletypeList(d);
        ASSERT_NE(list, nullptr);
        const std::vector<std::string> expected = {
            "3D Sprite Files (.KVX)", "Animation Files (.ANM)", "Art Files (.ART)", "CON Files (.CON)",
            "DAT Files (.DAT)",       "Demo Files (.DMO)",      "Map Files (.MAP)", "Miscellaneous Files",
            "Music Files (.MID)",     "Palette Files (.PAL)",   "Sound Files (.VOC & .WAV)",
            "Text Files (.TXT)"};
        std::vector<std::string> shown;
        for (unsigned i = 0; i < list->GetCount(); ++i) shown.push_back(list->GetString(i).utf8_string());
        EXPECT_EQ(shown, expected);
        // Every label fits beside the scroll bar: the list grew to the widest.
        const int room = list->GetSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, list);
        for (unsigned i = 0; i < list->GetCount(); ++i)
            EXPECT_LE(list->GetTextExtent(list->GetString(i)).x, room) << list->GetString(i);
        EXPECT_EQ(list->GetSelection(), 0);
        EXPECT_EQ(ViewerField(d)->GetValue(), "");  // 3D sprites: the desktop's default

        const struct {
            const char* label;
            const char* viewer;
        } cases[] = {
            {"Art Files (.ART)", "(built-in)"},   {"Palette Files (.PAL)", "(built-in)"},
            {"CON Files (.CON)", "(built-in)"},   {"Text Files (.TXT)", "(built-in)"},
            {"Map Files (.MAP)", "/opt/maps/mapview"}, {"DAT Files (.DAT)", ""},
            {"Sound Files (.VOC & .WAV)", "(built-in)"}, {"Music Files (.MID)", "(built-in)"},
            {"Miscellaneous Files", ""},
        };
        for (const auto& c : cases) {
            ChooseFiletype(d, c.label);
            EXPECT_EQ(ViewerField(d)->GetValue(), c.viewer) << c.label;
        }
        ClickButton(d, IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_TRUE(answers.AllAnswered());
}

// Edits to several filetypes are kept while the dialog is open; OK takes
// them all and the check box, Cancel none of them.
TEST(ViewerOptionsDialog, OkTakesEveryEditAndCancelNone) {
    for (const int result : {1, 2}) {
        SCOPED_TRACE(result == 1 ? "OK" : "Cancel");
        CViewerOptionsDialog dialog;
        const FiletypeViewers before = dialog.m_strViewers;
        ModalAnswerer answers;
        answers.Interact([result](wxDialog* d) {
            ChooseFiletype(d, "Map Files (.MAP)");
            TypeViewer(d, "/opt/maps/mapview");
            ChooseFiletype(d, "Art Files (.ART)");
            TypeViewer(d, "");
            ChooseFiletype(d, "Music Files (.MID)");
            TypeViewer(d, "/usr/bin/midi player");
            // Back to the first edit: it was kept.
            ChooseFiletype(d, "Map Files (.MAP)");
            EXPECT_EQ(ViewerField(d)->GetValue(), "/opt/maps/mapview");
            ClickCheck(d, IDC_DBLCLICK_OPENS);
            ClickButton(d, result == 1 ? IDOK : IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), result);
        FiletypeViewers expected = before;
        if (result == 1) {
            expected[Row("MAP")] = "/opt/maps/mapview";
            expected[Row("ART")] = "";
            expected[Row("MID")] = "/usr/bin/midi player";
        }
        EXPECT_EQ(dialog.m_strViewers, expected);
        EXPECT_EQ(dialog.m_bDoubleClickOpens, result == 1 ? 0 : 1);
    }
}

// "Change..." picks a program with the file dialog and puts it in the field
// of the filetype selected; cancelling the file dialog changes nothing.
TEST(ViewerOptionsDialog, ChangePicksAProgram) {
    ::setenv("GSETTINGS_BACKEND", "memory", 1);  // the chooser's settings stay in memory
    const fs::path program = fs::path(TestHome()) / "tools" / "picture-viewer";
    fs::create_directories(program.parent_path());
    std::ofstream(program) << "#!/bin/sh\n";
    fs::permissions(program, fs::perms::owner_all);
    const wxString path = wxString::FromUTF8(program.string());

    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "chosen" : "cancelled");
        CViewerOptionsDialog dialog;
        wxString wildcard;
        ModalAnswerer answers;
        answers.Interact([](wxDialog* d) {
            ChooseFiletype(d, "Animation Files (.ANM)");
            ClickButton(d, IDC_CHANGE_VIEWER);
            ClickButton(d, IDOK);
        });
#ifdef __WXGTK__
        answers.Interact([](wxDialog*) {});
#endif
        answers.Interact([&](wxDialog* d) {
            auto* files = dynamic_cast<wxFileDialog*>(d);
            ASSERT_NE(files, nullptr);
            wildcard = files->GetWildcard();
            if (confirm) {
                files->SetPath(path);
                // The chooser selects the file once it has read its folder.
                EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == path; }));
            }
            d->EndModal(confirm ? wxID_OK : wxID_CANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), 1);
        EXPECT_TRUE(answers.AllAnswered());
#ifdef __WINDOWS__
        EXPECT_EQ(wildcard, "Programs (*.exe)|*.exe");
#else
        EXPECT_EQ(wildcard, "All Files (*)|*");
#endif
        EXPECT_EQ(dialog.m_strViewers[Row("ANM")], confirm ? path : wxString());
    }
}

// "Play sounds when opened" and the SoundFont: shown from the members, taken
// on OK only; the SoundFont's "Change..." picks an .sf2 file.
TEST(ViewerOptionsDialog, SoundSettingsAndSoundFontChange) {
    const fs::path font = fs::path(TestHome()) / "fonts" / "other.sf2";
    fs::create_directories(font.parent_path());
    std::ofstream(font) << "not really a font";
    const wxString path = wxString::FromUTF8(font.string());
    for (const int result : {1, 2}) {
        SCOPED_TRACE(result == 1 ? "OK" : "Cancel");
        CViewerOptionsDialog dialog;
        dialog.m_strSoundFont = "/usr/share/sounds/sf2/first.sf2";
        wxString wildcard;
        ModalAnswerer answers;
        answers.Interact([result](wxDialog* d) {
            EXPECT_EQ(dynamic_cast<wxTextCtrl*>(d->FindWindow(WxId(IDC_SOUNDFONT_PATH)))->GetValue(),
                      "/usr/share/sounds/sf2/first.sf2");
            EXPECT_TRUE(dynamic_cast<wxCheckBox*>(d->FindWindow(WxId(IDC_PLAY_SOUNDS)))->GetValue());
            ClickCheck(d, IDC_PLAY_SOUNDS);
            ClickButton(d, IDC_CHANGE_SOUNDFONT);
            ClickButton(d, result == 1 ? IDOK : IDCANCEL);
        });
#ifdef __WXGTK__
        answers.Interact([](wxDialog*) {});
#endif
        answers.Interact([&](wxDialog* d) {
            auto* files = dynamic_cast<wxFileDialog*>(d);
            ASSERT_NE(files, nullptr);
            wildcard = files->GetWildcard();
            files->SetPath(path);
            EXPECT_TRUE(PumpUntil([&] { return files->GetPath() == path; }));
            d->EndModal(wxID_OK);
        });
        EXPECT_EQ(dialog.DoModal(), result);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(wildcard.StartsWith("SoundFonts (*.sf2)|")) << wildcard;
        EXPECT_EQ(dialog.m_strSoundFont, result == 1 ? path : wxString("/usr/share/sounds/sf2/first.sf2"));
        EXPECT_EQ(dialog.m_bPlaySoundsWhenOpened, result == 1 ? 0 : 1);
    }
}

// The settings: defaults while the store is empty, every value back as
// written (an empty viewer included), and "VOC & WAV" as one filetype.
TEST(ViewerSettings, DefaultsAndRoundTrip) {
    const fs::path file = fs::path(TestHome()) / "viewer-settings.conf";
    fs::remove(file);
    auto open = [&] {
        return std::make_unique<CSettingsStore>(std::unique_ptr<wxConfigBase>(
            new wxFileConfig(wxString(), wxString(), wxString::FromUTF8(file.string()))));
    };
    {
        auto store = open();
        const FiletypeViewers viewers = LoadFiletypeViewers(*store);
        for (std::size_t row = 0; row < viewers.size(); ++row) {
            const std::string key = FiletypeViewerKey(row);
            const bool builtIn = key == "ART" || key == "PAL" || key == "CON" || key == "TXT" ||
                                 key == "VOC & WAV" || key == "MID";
            EXPECT_EQ(viewers[row], builtIn ? "(built-in)" : "") << key;
        }
        EXPECT_EQ(LoadDoubleClickOpens(*store), 1);
        EXPECT_EQ(LoadPlaySoundsWhenOpened(*store), 1);
        EXPECT_EQ(LoadSoundFont(*store), DefaultSoundFont());
        EXPECT_TRUE(DefaultSoundFont().EndsWith(".sf2"));

        FiletypeViewers changed = viewers;
        changed[Row("ART")] = "";
        changed[Row("VOC & WAV")] = "/usr/local/bin/sound player";
        changed[Row("Misc")] = "hexview";
        SaveFiletypeViewers(*store, changed);
        SaveDoubleClickOpens(*store, 0);
        store->WriteProfileInt(kSettingsSection, kPlaySoundsWhenOpenedEntry, 0);
        store->WriteProfileString(kMusicSection, kSoundFontEntry, "/opt/fonts/big.sf2");
        store->Save();
    }
    auto store = open();
    const FiletypeViewers back = LoadFiletypeViewers(*store);
    EXPECT_EQ(back[Row("ART")], "");
    EXPECT_EQ(back[Row("VOC & WAV")], "/usr/local/bin/sound player");
    EXPECT_EQ(back[Row("Misc")], "hexview");
    EXPECT_EQ(back[Row("PAL")], "(built-in)");
    EXPECT_EQ(LoadDoubleClickOpens(*store), 0);
    EXPECT_EQ(LoadPlaySoundsWhenOpened(*store), 0);
    EXPECT_EQ(LoadSoundFont(*store), "/opt/fonts/big.sf2");
    // A stored empty SoundFont is the default one; a stored empty viewer
    // for sounds stays empty (the desktop's), as stored before sounds had a
    // viewer of their own.
    store->WriteProfileString(kMusicSection, kSoundFontEntry, "");
    EXPECT_EQ(LoadSoundFont(*store), DefaultSoundFont());
    store->WriteProfileString(kFileViewersSection, "VOC & WAV", "");
    EXPECT_EQ(LoadFiletypeViewers(*store)[Row("VOC & WAV")], "");
    // A value that names no program is kept as it is.
    store->WriteProfileString(kFileViewersSection, "MAP", "/nowhere/mapview");
    EXPECT_EQ(LoadFiletypeViewers(*store)[Row("MAP")], "/nowhere/mapview");
}

}  // namespace
