// The registration rows and files, and writing and removing them in temporary
// XDG folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "modal_answerer.h"
#include "desktop/shell_registration.h"

namespace fs = std::filesystem;

namespace {

// Checks how the shell registration turns the document template string into Windows registry rows
// and into a freedesktop MIME package, a desktop entry and mimeapps.list edits, then writes and
// removes these files in XDG folders the test owns. The pure builders are tested first on plain
// strings: parsing the template's fields, building rows, escaping the Exec argument and editing
// mimeapps.list text. DesktopFolderTest then points a DesktopFolders at fresh folders under one
// per-test root, so RegisterDesktopFiles and UnregisterDesktopFiles run against the disk there.
// Later tests build a fake installed prefix to check that an installation already providing the
// files leads to no per-user writes, and that unregistering deletes only files a registration
// marked. kStrings, the program's parsed template, feeds every row and file expectation.
const DocTemplateStrings kStrings = DocTemplateStrings::Parse(kDocTemplateString);

// The template string's fields by their place. The program's own texts are
// checked where they are met: the frame's title, the Open dialog's filter,
// the registration rows and files below.
TEST(ShellRegistration, TemplateStringFieldsByPlace) {
    // Fields are split on newlines and assigned by position, so "Filter (*.x)", the fourth line,
    // lands in filterName and "App.Type", the sixth, in fileTypeId.
    const auto all = DocTemplateStrings::Parse("Title\nDoc\nNew\nFilter (*.x)\n.x\nApp.Type\nType Name");
    EXPECT_EQ(all.windowTitle, "Title");
    EXPECT_EQ(all.docName, "Doc");
    EXPECT_EQ(all.fileNewName, "New");
    EXPECT_EQ(all.filterName, "Filter (*.x)");
    EXPECT_EQ(all.filterExt, ".x");
    EXPECT_EQ(all.fileTypeId, "App.Type");
    EXPECT_EQ(all.fileTypeName, "Type Name");
    // An empty field stays empty and moves nothing.
    const auto gap = DocTemplateStrings::Parse("Title\n\nNew");
    EXPECT_EQ(gap.docName, "");
    EXPECT_EQ(gap.fileNewName, "New");
    // Missing fields stay empty; an eighth is dropped.
    const auto shortOne = DocTemplateStrings::Parse("A\nB");
    EXPECT_EQ(shortOne.docName, "B");
    EXPECT_EQ(shortOne.fileTypeName, "");
    EXPECT_EQ(DocTemplateStrings::Parse("1\n2\n3\n4\n5\n6\n7\n8").fileTypeName, "7");
}

// The shell's commands quote the program's path: a volume without short
// names keeps its spaces.
TEST(ShellRegistration, WindowsRows) {
    // The path contains spaces, so an unquoted command would end the program name at "C:\Program";
    // every command row below therefore expects the quoted form.
    const wxString program = "C:\\Program Files\\Quarvo Tools\\quarvo.exe";
    const wxString quoted = "\"" + program + "\"";
    // The flag changes only the DefaultIcon row, index 1 with a document icon and 0 without; all
    // other rows must match in both passes.
    for (bool icon : {true, false}) {
        SCOPED_TRACE(icon ? "with document icon" : "without");
        const WindowsRegistration rows = WindowsRegistrationRows(kStrings, program, icon);
        // Rows are compared by index, so the order matters: the type row, its icon, then the open,
        // print and printto commands. The file is passed as "%1", and printto forwards three more
        // quoted placeholders after it.
        const std::vector<RegistryRow> expectedType = {
            {"Quarvo.Document", "", "Group File"},
            {"Quarvo.Document\\DefaultIcon", "", program + (icon ? ",1" : ",0")},
            {"Quarvo.Document\\shell\\open\\command", "", quoted + " \"%1\""},
            {"Quarvo.Document\\shell\\print\\command", "", quoted + " /p \"%1\""},
            {"Quarvo.Document\\shell\\printto\\command", "",
             quoted + " /pt \"%1\" \"%2\" \"%3\" \"%4\""},
        };
        // The extension row points .grp at the type id; the ShellNew row with an empty NullFile
        // value lets the shell's New menu create an empty file of this type.
        const std::vector<RegistryRow> expectedExt = {
            {".grp", "", "Quarvo.Document"},
            {".grp\\ShellNew", "NullFile", ""},
        };
        // ASSERT stops the test before the loop could index past the shorter vector.
        ASSERT_EQ(rows.typeRows.size(), expectedType.size());
        for (size_t i = 0; i < expectedType.size(); ++i) {
            EXPECT_EQ(rows.typeRows[i].key, expectedType[i].key);
            EXPECT_EQ(rows.typeRows[i].valueName, expectedType[i].valueName);
            EXPECT_EQ(rows.typeRows[i].data, expectedType[i].data);
        }
        ASSERT_EQ(rows.extensionRows.size(), expectedExt.size());
        for (size_t i = 0; i < expectedExt.size(); ++i) {
            EXPECT_EQ(rows.extensionRows[i].key, expectedExt[i].key);
            EXPECT_EQ(rows.extensionRows[i].valueName, expectedExt[i].valueName);
            EXPECT_EQ(rows.extensionRows[i].data, expectedExt[i].data);
        }
    }
}

// From these cases: an absent key or an empty value counts as free, as does a value already naming
// this type; any other value is taken, even one that differs from ours only in case and a suffix.
TEST(ShellRegistration, ExtensionOwnership) {
    EXPECT_TRUE(ExtensionIsFree(false, "", "Quarvo.Document"));
    EXPECT_TRUE(ExtensionIsFree(true, "", "Quarvo.Document"));
    EXPECT_TRUE(ExtensionIsFree(true, "Quarvo.Document", "Quarvo.Document"));
    EXPECT_FALSE(ExtensionIsFree(true, "Other.Archive", "Quarvo.Document"));
    EXPECT_FALSE(ExtensionIsFree(true, "quarvo.document.2", "Quarvo.Document"));
}

TEST(ShellRegistration, DesktopFiles) {
    // The path has no spaces, yet the Exec line below still expects it quoted.
    const DesktopRegistration reg = DesktopRegistrationFiles(kStrings, "/opt/quarvo/bin/quarvo");
    EXPECT_EQ(reg.mimeType, "application/x-quarvo-group");
    EXPECT_EQ(reg.desktopId, "quarvo.desktop");
    EXPECT_EQ(reg.mimePackage.relativePath, "mime/packages/quarvo.xml");
    EXPECT_EQ(reg.desktopEntry.relativePath, "applications/quarvo.desktop");
    const wxString& xml = reg.mimePackage.contents;
    // Find gives wxNOT_FOUND when a fragment is absent, so each check asks only that the fragment
    // appear somewhere, in any order.
    EXPECT_NE(xml.Find("<mime-type type=\"application/x-quarvo-group\">"), wxNOT_FOUND);
    EXPECT_NE(xml.Find("<comment>Group File</comment>"), wxNOT_FOUND);
    EXPECT_NE(xml.Find("<glob pattern=\"*.grp\"/>"), wxNOT_FOUND);
    EXPECT_NE(xml.Find("<icon name=\"application-x-quarvo-group\"/>"), wxNOT_FOUND);
    // The match rule at offset 0 lets the MIME database recognise a file by its leading bytes, not
    // only by the .grp glob.
    EXPECT_NE(xml.Find("<match type=\"string\" offset=\"0\" value=\"Quillobranth\"/>"), wxNOT_FOUND);
    const wxString& entry = reg.desktopEntry.contents;
    EXPECT_TRUE(entry.StartsWith("[Desktop Entry]\n"));
    // The surrounding newlines make each check match a whole line, not a piece of another key; %f
    // passes a single file.
    EXPECT_NE(entry.Find("\nExec=\"/opt/quarvo/bin/quarvo\" %f\n"), wxNOT_FOUND);
    EXPECT_NE(entry.Find("\nMimeType=application/x-quarvo-group;\n"), wxNOT_FOUND);
    EXPECT_NE(entry.Find("\nName=Quarvo\n"), wxNOT_FOUND);
    EXPECT_NE(entry.Find("\nStartupNotify=true\n"), wxNOT_FOUND);
    // Only the first keyword and its separator are fixed, so more keywords may follow.
    EXPECT_NE(entry.Find("\nKeywords=GRP;"), wxNOT_FOUND);
}

TEST(ShellRegistration, ExecArgumentEscaping) {
    struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/usr/bin/quarvo", "\"/usr/bin/quarvo\""},
        {"/home/a b/quarvo", "\"/home/a b/quarvo\""},
        // Exec level: \" \` \$ \\ and %%; then the value level doubles each backslash.
        {"/x/$HOME/q", "\"/x/\\\\$HOME/q\""},
        {"/x/\"q\"", "\"/x/\\\\\"q\\\\\"\""},
        {"/x/back\\slash", "\"/x/back\\\\\\\\slash\""},
        {"/x/100%/q", "\"/x/100%%/q\""},
        {"/x/`q`", "\"/x/\\\\`q\\\\`\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DesktopExecArgument(c.path), c.expected);
    }
}

TEST(ShellRegistration, MimeappsEditing) {
    const wxString type = "application/x-quarvo-group";
    const wxString id = "quarvo.desktop";
    struct {
        const char* what;
        const char* before;
        const char* added;    // after WithDefaultApplication
        const char* removed;  // after WithoutDefaultApplication on `before`
    } cases[] = {
        {"empty file", "", "[Default Applications]\napplication/x-quarvo-group=quarvo.desktop\n", ""},
        {"other sections kept",
         "[Added Associations]\ntext/plain=some-editor.desktop;\n",
         "[Added Associations]\ntext/plain=some-editor.desktop;\n\n[Default Applications]\n"
         "application/x-quarvo-group=quarvo.desktop\n",
         "[Added Associations]\ntext/plain=some-editor.desktop;\n"},
        {"into existing section",
         "[Default Applications]\ntext/plain=some-editor.desktop\n\n[Other]\nx=y\n",
         "[Default Applications]\ntext/plain=some-editor.desktop\napplication/x-quarvo-group=quarvo.desktop\n"
         "\n[Other]\nx=y\n",
         "[Default Applications]\ntext/plain=some-editor.desktop\n\n[Other]\nx=y\n"},
        {"ours removed with its emptied section",
         "[Other]\nx=y\n\n[Default Applications]\napplication/x-quarvo-group=quarvo.desktop;\n",
         "[Other]\nx=y\n\n[Default Applications]\napplication/x-quarvo-group=quarvo.desktop\n",
         "[Other]\nx=y\n"},
        {"another program's default is not removed",
         "[Default Applications]\napplication/x-quarvo-group=other-viewer.desktop\n",
         "[Default Applications]\napplication/x-quarvo-group=quarvo.desktop\n",
         "[Default Applications]\napplication/x-quarvo-group=other-viewer.desktop\n"},
        {"shared default is not removed",
         "[Default Applications]\napplication/x-quarvo-group=quarvo.desktop;other-viewer.desktop;\n",
         "[Default Applications]\napplication/x-quarvo-group=quarvo.desktop\n",
         "[Default Applications]\napplication/x-quarvo-group=quarvo.desktop;other-viewer.desktop;\n"},
        {"same key in another section is not ours",
         "[Added Associations]\napplication/x-quarvo-group=quarvo.desktop;\n",
         "[Added Associations]\napplication/x-quarvo-group=quarvo.desktop;\n\n"
         "[Default Applications]\napplication/x-quarvo-group=quarvo.desktop\n",
         "[Added Associations]\napplication/x-quarvo-group=quarvo.desktop;\n"},
    };
    // Both edits start from the same before text, so removed is not the undoing of added. Adding
    // writes the bare id with no trailing semicolon, replaces any other program's value, inserts
    // at the end of an existing section before its blank line, or appends a new section after a
    // blank line. Removing drops a line only inside [Default Applications] and only when its value
    // names our id alone, with or without a semicolon, and drops that section once it is empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WithDefaultApplication(c.before, type, id), c.added);
        EXPECT_EQ(WithoutDefaultApplication(c.before, type, id), c.removed);
    }
    // Spaces around key and value are trimmed, and only [Default Applications] is read, so the
    // same key under another section gives an empty result.
    EXPECT_EQ(DefaultApplication("[Default Applications]\n a/b = x.desktop \n", "a/b"), "x.desktop");
    EXPECT_EQ(DefaultApplication("[Added Associations]\na/b=x.desktop\n", "a/b"), "");
}

// ---- Writing into temporary XDG folders ----

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps bytes as written, so comparisons with "\n" texts hold on every platform; a
    // missing file yields an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const fs::path& path, const std::string& text) {
    // Parent folders are made first, since SetUp removed the whole root and a seeded list may sit
    // in a folder that no longer exists.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Files below `root` whose contents mention `word`.
std::vector<fs::path> FilesMentioning(const fs::path& root, const std::string& word) {
    std::vector<fs::path> found;
    // recursive_directory_iterator throws on a missing path, and an empty result is the right
    // answer when nothing was written.
    if (!fs::exists(root)) return found;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        // Contents are searched, not names, so a leftover such as a refreshed MIME cache is caught
        // whatever it is called; the search is case-sensitive.
        if (item.is_regular_file() && ReadAll(item.path()).find(word) != std::string::npos)
            found.push_back(item.path());
    }
    return found;
}

class DesktopFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test name keeps tests from sharing files, and remove_all clears what an
        // earlier run left, so each test starts from nothing.
        root = fs::path(TestHome()) /
               ("reg-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        folders.dataHome = wxString::FromUTF8((root / "data").string());
        folders.configHome = wxString::FromUTF8((root / "config").string());
        // The system-wide config and data lists also point inside root, so a test can seed a
        // system default without reaching real system folders.
        folders.configDirs = {wxString::FromUTF8((root / "etc-xdg").string())};
        folders.dataDirs = {wxString::FromUTF8((root / "usr-share").string())};
    }
    fs::path Data() const { return root / "data"; }
    fs::path UserList() const { return root / "config" / "mimeapps.list"; }

    fs::path root;
    DesktopFolders folders;
};

TEST_F(DesktopFolderTest, RegisterThenUnregisterLeavesNothingOfOurs) {
    RegisterDesktopFiles(folders, "/opt/q/quarvo", true);
    EXPECT_NE(ReadAll(Data() / "mime/packages/quarvo.xml").find("*.grp"), std::string::npos);
    EXPECT_NE(ReadAll(Data() / "applications/quarvo.desktop").find("Exec=\"/opt/q/quarvo\" %f"),
              std::string::npos);
    // With no list beforehand, registration creates one holding only this program's default.
    EXPECT_EQ(ReadAll(UserList()),
              "[Default Applications]\napplication/x-quarvo-group=quarvo.desktop\n");
    // The cache check runs only where update-mime-database exists; globs2 appearing under Data()
    // shows the refresh targeted the per-user data folder.
    if (fs::exists("/usr/bin/update-mime-database")) {
        // The cache was refreshed on our folder only.
        EXPECT_NE(ReadAll(Data() / "mime/globs2").find("application/x-quarvo-group:*.grp"),
                  std::string::npos);
    }

    UnregisterDesktopFiles(folders, true);
    EXPECT_FALSE(fs::exists(Data() / "mime/packages/quarvo.xml"));
    EXPECT_FALSE(fs::exists(Data() / "applications/quarvo.desktop"));
    EXPECT_FALSE(fs::exists(UserList()));
    // Nothing left under root may mention the program's name, caches included.
    EXPECT_EQ(FilesMentioning(root, "quarvo"), std::vector<fs::path>{});
}

TEST_F(DesktopFolderTest, AnotherDefaultIsLeftAlone) {
    // One default chosen by the user, one by the system: neither is replaced.
    for (const fs::path& list : {UserList(), root / "etc-xdg/mimeapps.list"}) {
        SCOPED_TRACE(list.string());
        // Each pass needs a clean root, because the previous pass wrote its seed list and files.
        fs::remove_all(root);
        const std::string other =
            "[Default Applications]\napplication/x-quarvo-group=other-viewer.desktop\n";
        WriteAll(list, other);
        RegisterDesktopFiles(folders, "/opt/q/quarvo", false);
        EXPECT_TRUE(fs::exists(Data() / "applications/quarvo.desktop"));
        EXPECT_EQ(ReadAll(list), other);
        // When the other default sits in the system list, registering must not create a user list
        // that would override it.
        if (list != UserList()) {
            EXPECT_FALSE(fs::exists(UserList()));
        }
        UnregisterDesktopFiles(folders, false);
        EXPECT_EQ(ReadAll(list), other);
        EXPECT_FALSE(fs::exists(Data() / "applications/quarvo.desktop"));
    }
}

TEST_F(DesktopFolderTest, SecondStartRewritesMovedProgramAndKeepsUserLines) {
    WriteAll(UserList(), "[Added Associations]\ntext/plain=some-editor.desktop;\n");
    RegisterDesktopFiles(folders, "/old/quarvo", false);
    // The second start with a moved program rewrites Exec, yet the list gains our default only
    // once, after the user's section and a blank line.
    RegisterDesktopFiles(folders, "/new/quarvo", false);
    EXPECT_NE(ReadAll(Data() / "applications/quarvo.desktop").find("Exec=\"/new/quarvo\" %f"),
              std::string::npos);
    EXPECT_EQ(ReadAll(UserList()),
              "[Added Associations]\ntext/plain=some-editor.desktop;\n\n[Default Applications]\n"
              "application/x-quarvo-group=quarvo.desktop\n");
    UnregisterDesktopFiles(folders, false);
    // Unregistering gives back the seeded text byte for byte.
    EXPECT_EQ(ReadAll(UserList()), "[Added Associations]\ntext/plain=some-editor.desktop;\n");
}

// ---- An installation that already provides the files ----

void MakeProgram(const fs::path& path) {
    WriteAll(path, "#!/bin/sh\n");
    // Permissions are replaced with owner read, write and execute, so a search of the path can
    // treat the stub as runnable.
    fs::permissions(path, fs::perms::owner_all);
}

// A prefix as `cmake --install` or the package leaves it: bin/quarvo and the
// desktop files written by the build's writer (Exec names the bare program).
void InstallInto(const fs::path& prefix, const wxString& execProgram = "quarvo") {
    MakeProgram(prefix / "bin/quarvo");
    // Uses the same builder as registration, so the installed files match what this program would
    // write; the default execProgram is the bare name that PATH would resolve.
    const DesktopRegistration reg = DesktopRegistrationFiles(kStrings, execProgram);
    WriteAll(prefix / "share/applications/quarvo.desktop", reg.desktopEntry.contents.utf8_string());
    WriteAll(prefix / "share/mime/packages/quarvo.xml", reg.mimePackage.contents.utf8_string());
}

wxString Str(const fs::path& path) { return wxString::FromUTF8(path.string()); }

TEST_F(DesktopFolderTest, InstalledProgramWritesNothingPerUser) {
    const fs::path prefix = root / "prefix";
    struct {
        const char* what;
        std::vector<wxString> dataDirs;
        std::vector<wxString> searchPath;
        fs::path program;   // run from here
        bool perUser;       // a per-user registration is expected
    } cases[] = {
        {"installed, its share/ in XDG_DATA_DIRS", {Str(prefix / "share")}, {Str(prefix / "bin")},
         prefix / "bin/quarvo", false},
        {"installed, share/ beside bin/ only", {Str(root / "usr-share")}, {Str(prefix / "bin")},
         prefix / "bin/quarvo", false},
        {"build tree, an installed copy elsewhere", {Str(prefix / "share")}, {Str(prefix / "bin")},
         root / "build/shell/quarvo", true},
        {"installed, but PATH finds another quarvo first", {Str(prefix / "share")},
         {Str(root / "other/bin"), Str(prefix / "bin")}, prefix / "bin/quarvo", true},
        {"installed, its bin/ not on PATH", {Str(prefix / "share")}, {Str(root / "other/bin")},
         prefix / "bin/quarvo", true},
    };
    // Each case starts from an empty root and rebuilds the prefix, a decoy in other/bin and a
    // build-tree copy. An install counts when share/ is in the data dirs or just sits beside bin/,
    // but only if the program runs from that prefix and PATH finds that copy first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        InstallInto(prefix);
        MakeProgram(root / "other/bin/quarvo");
        MakeProgram(root / "build/shell/quarvo");
        folders.dataDirs = c.dataDirs;
        folders.searchPath = c.searchPath;
        const wxString program = Str(c.program);

        // An empty folder from InstalledDataFolder goes with RegisterDesktopFiles returning true
        // and writing per-user files; a found folder goes with false and no writes.
        EXPECT_EQ(InstalledDataFolder(folders, program).empty(), c.perUser);
        EXPECT_EQ(RegisterDesktopFiles(folders, program, false), c.perUser);
        EXPECT_EQ(fs::exists(Data() / "applications/quarvo.desktop"), c.perUser);
        EXPECT_EQ(fs::exists(Data() / "mime/packages/quarvo.xml"), c.perUser);
        EXPECT_EQ(fs::exists(UserList()), c.perUser);
        if (!c.perUser) {
            // Not a folder made, not a default chosen.
            EXPECT_FALSE(fs::exists(root / "data"));
            EXPECT_FALSE(fs::exists(root / "config"));
        }
    }
}

TEST_F(DesktopFolderTest, InstalledFilesMustBeCompleteAndForThisProgram) {
    const fs::path prefix = root / "prefix";
    // The program is the installed path and PATH finds it first, so only the installed files'
    // contents decide each case.
    const wxString program = Str(prefix / "bin/quarvo");
    folders.dataDirs = {Str(prefix / "share")};
    folders.searchPath = {Str(prefix / "bin")};
    struct {
        const char* what;
        std::function<void()> change;
        bool installed;
    } cases[] = {
        {"as installed", [] {}, true},
        {"Exec by the absolute path",
         [&] { InstallInto(prefix, program); }, true},
        {"Exec by an absolute path to another program",
         [&] { InstallInto(prefix, Str(root / "other/bin/quarvo")); }, false},
        {"no MIME package", [&] { fs::remove(prefix / "share/mime/packages/quarvo.xml"); }, false},
        {"no desktop entry", [&] { fs::remove(prefix / "share/applications/quarvo.desktop"); }, false},
        {"the entry opens another type",
         [&] {
             WriteAll(prefix / "share/applications/quarvo.desktop",
                      "[Desktop Entry]\nType=Application\nName=Quarvo\nExec=quarvo %f\n"
                      "MimeType=text/plain;\n");
         },
         false},
        {"the MIME package describes another type",
         [&] {
             WriteAll(prefix / "share/mime/packages/quarvo.xml",
                      "<mime-info><mime-type type=\"text/x-other\"/></mime-info>\n");
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        InstallInto(prefix);
        MakeProgram(root / "other/bin/quarvo");
        // Each change is applied to a fresh, complete install.
        c.change();
        // A complete install whose Exec names the bare program or this program's absolute path
        // yields prefix/share; an Exec naming another program, a missing file, or a file for
        // another MIME type yields empty.
        EXPECT_EQ(InstalledDataFolder(folders, program), c.installed ? Str(prefix / "share") : "");
    }
}

TEST_F(DesktopFolderTest, UnregisterRemovesOnlyWhatARegistrationWrote) {
    // The user's own desktop entry of the same name, and a default they chose
    // for the installed program: both stay.
    const std::string ownEntry =
        "[Desktop Entry]\nType=Application\nName=My Quarvo\nExec=quarvo --mine %f\n"
        "MimeType=application/x-quarvo-group;\n";
    const std::string chosen = "[Default Applications]\napplication/x-quarvo-group=quarvo.desktop\n";
    // This entry lacks kPerUserMark, so unregistering must treat it as the user's.
    WriteAll(Data() / "applications/quarvo.desktop", ownEntry);
    WriteAll(UserList(), chosen);
    // With no registration having run, both the entry and the chosen default must stay.
    UnregisterDesktopFiles(folders, false);
    EXPECT_EQ(ReadAll(Data() / "applications/quarvo.desktop"), ownEntry);
    EXPECT_EQ(ReadAll(UserList()), chosen);

    // After a per-user registration both go.
    fs::remove(UserList());
    fs::remove(Data() / "applications/quarvo.desktop");
    // True means a per-user registration was made.
    EXPECT_TRUE(RegisterDesktopFiles(folders, "/opt/q/quarvo", false));
    // The list line equals the one the user chose earlier, yet unregistering below removes it,
    // since now the written files carry kPerUserMark.
    EXPECT_EQ(ReadAll(UserList()), chosen);
    for (const char* file : {"applications/quarvo.desktop", "mime/packages/quarvo.xml"}) {
        // The streamed name shows which of the two files lacks the mark.
        EXPECT_NE(ReadAll(Data() / file).find(kPerUserMark), std::string::npos) << file;
    }
    UnregisterDesktopFiles(folders, false);
    EXPECT_FALSE(fs::exists(Data() / "applications/quarvo.desktop"));
    EXPECT_FALSE(fs::exists(Data() / "mime/packages/quarvo.xml"));
    EXPECT_FALSE(fs::exists(UserList()));
}

}  // namespace
