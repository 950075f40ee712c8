// The program in the user's language: chosen by LANGUAGE, or by LANG when
// LANGUAGE is unset (the locale need not be installed), from the build
// tree's catalog; English as always otherwise.
#include <wx/menu.h>
#include <wx/statusbr.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app_test_harness.h"
#include "dialog_test_util.h"
#include "main_frame.h"
#include "resource.h"
#include "translation.h"
#include "framework/resource_ids.h"

namespace {

// Sets the language variables for the runs of one case, and puts back the
// test's own afterwards.
class LanguageEnvironment {
public:
    LanguageEnvironment(const char* language, const char* lang) {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        if (language) ::setenv("LANGUAGE", language, 1);
        ::setenv("LANG", lang, 1);
    }
    ~LanguageEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            if (saved_[i]) ::setenv(kNames[i], saved_[i]->c_str(), 1);
            else ::unsetenv(kNames[i]);
        }
    }

private:
    static constexpr const char* kNames[] = {"LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"};
    std::vector<std::optional<std::string>> saved_;
};

}  // namespace

TEST_F(AppTest, WindowsAndDialogsSpeakTheUsersLanguage) {
    // The test program is not where the program looks; the build's catalog is.
    AddTranslationsFolder(QUARVO_LOCALE_DIR);
    const fs::path group = WriteGroup("GOOD.GRP", {"A.TXT"});
    struct Case {
        const char* language;  // nullptr: unset
        const char* lang;
        const char *fileMenu, *optionsItem, *ready, *category, *optionsTitle, *cancel;
    };
    const Case cases[] = {
        {"de", "C.UTF-8", "&Datei", "&Optionen...", "Bereit", "Textdateien (.TXT)", "Quarvo - Optionen",
         "Abbrechen"},
        {nullptr, "de_DE.UTF-8", "&Datei", "&Optionen...", "Bereit", "Textdateien (.TXT)", "Quarvo - Optionen",
         "Abbrechen"},
        {"en", "C.UTF-8", "&File", "&Options...", "Ready", "Text Files (.TXT)", "Quarvo - Options", "Cancel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + c.lang);
        const LanguageEnvironment environment(c.language, c.lang);
        RunApp({group.string()}, [&](RunningApp& app) {
            ASSERT_TRUE(app.Started());
            app.Settle();
            CMainFrame* frame = app.Frame();
            ASSERT_NE(frame, nullptr);
            wxMenuBar* menus = frame->GetMenuBar();
            EXPECT_EQ(menus->GetMenuLabel(0), wxString::FromUTF8(c.fileMenu));
            const wxMenuItem* options = menus->FindItem(WxId(ID_OPTIONS));
            ASSERT_NE(options, nullptr);
            EXPECT_EQ(options->GetItemLabel().BeforeFirst('\t'), wxString::FromUTF8(c.optionsItem));
            ASSERT_NE(frame->GetStatusBar(), nullptr);
            EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxString::FromUTF8(c.ready));
            EXPECT_EQ(app.Title(), "GOOD.GRP - Quarvo");  // names stay as they are
            const std::vector<std::string> tree = app.TreeTexts();
            ASSERT_FALSE(tree.empty());
            EXPECT_EQ(tree.front(), std::string(c.category) + "/A.TXT");

            ModalAnswerer answers;
            answers.Interact([&](wxDialog* d) {
                EXPECT_EQ(d->GetTitle(), wxString::FromUTF8(c.optionsTitle));
                wxWindow* cancel = d->FindWindow(WxId(IDCANCEL));
                EXPECT_TRUE(cancel && cancel->GetLabel() == wxString::FromUTF8(c.cancel));
                ClickButton(d, IDCANCEL);
            });
            app.Command(ID_OPTIONS);
            EXPECT_TRUE(answers.AllAnswered());
        });
    }
}
