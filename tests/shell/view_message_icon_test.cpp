// The failure boxes on screen show the icon they are meant to: the
// exclamation (warning) for Errors 001 to 004 and a group that cannot be
// opened, the stop (error) icon for a command's file error. GTK's own
// message dialog shows none at all, so the real box is looked at while it is
// open.
#include "view_test_fixture.h"
#include "folder_picker_answer.h"

#include <wx/artprov.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>

#include <cstring>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace {

// The picture shown on screen in the box, if any.
wxBitmap ShownIcon(wxWindow* window) {
    for (wxWindow* child : window->GetChildren()) {
        if (auto* picture = dynamic_cast<wxStaticBitmap*>(child))
            if (picture->IsShownOnScreen() && picture->GetBitmap().IsOk()) return picture->GetBitmap();
        const wxBitmap inner = ShownIcon(child);
        if (inner.IsOk()) return inner;
    }
    return wxNullBitmap;
}

// Opaque pixels, so that an empty picture does not count as an icon.
int OpaquePixels(const wxImage& image) {
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!image.HasAlpha() || image.GetAlpha(x, y) > 128) ++count;
    return count;
}

bool SamePixels(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha()) return false;
    const size_t bytes = static_cast<size_t>(a.GetWidth()) * a.GetHeight();
    if (std::memcmp(a.GetData(), b.GetData(), bytes * 3) != 0) return false;
    return !a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), bytes) == 0;
}

// Looks at the box on screen, notes its icon and answers OK.
struct BoxSeen {
    wxString message;
    wxBitmap icon;
};
std::function<void(wxDialog*)> LookAtBox(BoxSeen& seen) {
    return [&seen](wxDialog* box) {
#ifdef __WXGTK__
        if (dynamic_cast<wxMessageDialog*>(box)) {
            // GTK's own message dialog: no picture of wx's in it, and only
            // GTK can answer it.
            seen.message = static_cast<wxMessageDialog*>(box)->GetMessage();
            gtk_dialog_response(GTK_DIALOG(box->m_widget), GTK_RESPONSE_OK);
            return;
        }
#endif
        EXPECT_TRUE(PumpUntil([box] { return box->IsShownOnScreen(); }));
        if (auto* message = dynamic_cast<wxMessageDialogBase*>(box)) seen.message = message->GetMessage();
        seen.icon = ShownIcon(box);
        box->EndModal(wxID_OK);
    };
}

TEST_F(ViewTest, FailureBoxesShowTheirIcons) {
    const fs::path out = dir_ / "out";
    fs::create_directories(out / "taken");
    std::string incomplete = GroupBytes({{"ONE.TXT", "1"}, {"TWO.TXT", "22"}});
    incomplete.resize(16 + 16 + 7);
    const fs::path wrong = Write("WRONG.GRP", "not a group file");
    const fs::path cut = Write("CUT.GRP", incomplete);
    const fs::path shortData = Write("SHORT.GRP", GroupBytes({{"CUT.MAP", std::string(100, 'c'), 400}}));

    // Each case queues the dialogs before its box, then acts.
    struct Case {
        const char* what;
        std::function<void(ModalAnswerer&)> before;
        std::function<void()> act;
        bool stop;         // the stop icon; else the exclamation
        wxString message;  // the start of its text
    };
    const auto openGroup = [this](const char* what, const fs::path& group, const wxString& message) {
        return Case{what, [](ModalAnswerer&) {}, [this, group] { Open(group); }, false, message};
    };
    const auto saveAs = [this, &out, &shortData](const char* what, const char* name, bool stop,
                                                 const wxString& message) {
        return Case{what,
                    [name](ModalAnswerer& answers) {
                        PassFileDialog(answers);
                        answers.Interact([name](wxDialog* dialog) {
                            static_cast<wxFileDialog*>(dialog)->SetFilename(name);
                            dialog->EndModal(wxID_OK);
                        });
                    },
                    [this, &out, &shortData] {
                        ASSERT_EQ(Open(shortData), CQuarvoDoc::OpenResult::Loaded);
                        View().OptionsDialog().m_strDefaultDir = wxString::FromUTF8(out.string());
                        View().OptionsDialog().m_bUseDefaultDir = 1;
                        Select(Node("Map Files (.MAP)", "CUT.MAP"));
                        View().OnExtractFile();
                    },
                    stop, message};
    };
    const Case cases[] = {
        openGroup("Error 001", wrong, "Error 001"),
        openGroup("Error 004", cut, "Error 004"),
        openGroup("group not found", dir_ / "MISSING.GRP", wxString::FromUTF8(dir_.string())),
        saveAs("Error 002", "cut.bin", false, "Error 002"),
        saveAs("file error of a command", "taken", true, "Access to"),
        {"Error 003",
         [&out](ModalAnswerer& answers) {
             answers.Interact(PickFolder(out));
         },
         [this, &shortData] {
             ASSERT_EQ(Open(shortData), CQuarvoDoc::OpenResult::Loaded);
             Select(Node("Map Files (.MAP)"));
             View().OnExtractFiletype();
         },
         false, "Error 003"},
    };
    const wxImage warning = wxArtProvider::GetBitmap(wxART_WARNING, wxART_MESSAGE_BOX).ConvertToImage();
    const wxImage error = wxArtProvider::GetBitmap(wxART_ERROR, wxART_MESSAGE_BOX).ConvertToImage();
    ASSERT_TRUE(warning.IsOk() && error.IsOk()) << "no icon theme with the message icons";
    ASSERT_FALSE(SamePixels(warning, error));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(out / "cut.bin");
        fs::remove(out / "CUT.MAP");
        Document().CloseGroup();
        ModalAnswerer answers;
        BoxSeen seen;
        c.before(answers);
#ifdef __WXGTK__
        // The box passes the modal hook twice, before and after its controls
        // are made; the first pass lets it go on. GTK's own dialog passes
        // once and is answered here.
        answers.Interact([&seen](wxDialog* box) {
            if (dynamic_cast<wxMessageDialog*>(box)) LookAtBox(seen)(box);
        });
#endif
        answers.Interact(LookAtBox(seen));
        c.act();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.Unexpected(), 0);
        EXPECT_TRUE(seen.message.StartsWith(c.message)) << seen.message;
        if (!seen.icon.IsOk()) {
            ADD_FAILURE() << "the box shows no icon";
            continue;
        }
        const wxImage shown = seen.icon.ConvertToImage();
        EXPECT_GT(OpaquePixels(shown), shown.GetWidth() * shown.GetHeight() / 8);
        EXPECT_TRUE(SamePixels(shown, c.stop ? error : warning));
    }
}

}  // namespace
