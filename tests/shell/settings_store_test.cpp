// The settings store: where it lives, the reading rules of its entries, and
// the contact settings built on it.
#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/textfile.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "app_settings.h"
#include "modal_answerer.h"
#include "profile_sections.h"
#include "settings_store.h"

namespace {

// A store file written by hand, as another program or an older run left it.
std::unique_ptr<CSettingsStore> StoreWith(const std::string& name, const std::string& text) {
    const std::string path = TestHome() + "/" + name;
    std::ofstream(path, std::ios::trunc) << text;
    return std::make_unique<CSettingsStore>(
        std::make_unique<wxFileConfig>("Quarvo", "Ostrevane", path, wxString(), wxCONFIG_USE_LOCAL_FILE));
}

}  // namespace

TEST(SettingsStore, IntegersReadAsFourByteValuesOrTheDefault) {
    auto store = StoreWith("ints.conf",
                           "[Settings]\n"
                           "One=1\nTwo=2\nMinusOne=-1\nAllBits=4294967295\nTooBig=4294967296\n"
                           "Word=abc\nEmpty=\nSpaced= 7 \nHalf=3.5\n");
    struct Case {
        const char* entry;
        int expected;
    };
    const Case cases[] = {{"One", 1},         {"Two", 2},       {"MinusOne", -1}, {"AllBits", -1},
                          {"TooBig", 99},     {"Word", 99},     {"Empty", 99},    {"Spaced", 7},
                          {"Half", 99},       {"Missing", 99}};
    for (const auto& c : cases) EXPECT_EQ(store->GetProfileInt("Settings", c.entry, 99), c.expected) << c.entry;
    EXPECT_EQ(store->GetProfileInt("No Such Section", "One", 5), 5);
}

TEST(SettingsStore, OnlyExactlyOneIsOn) {
    for (int value : {0, 2, -1, 257}) EXPECT_FALSE(IsOn(value)) << value;
    EXPECT_TRUE(IsOn(1));
}

TEST(SettingsStore, WritesRoundTripAndSurviveReopening) {
    const std::string path = TestHome() + "/roundtrip.conf";
    std::filesystem::remove(path);
    auto open = [&] {
        return std::make_unique<CSettingsStore>(
            std::make_unique<wxFileConfig>("Quarvo", "Ostrevane", path, wxString(), wxCONFIG_USE_LOCAL_FILE));
    };
    {
        auto store = open();
        EXPECT_TRUE(store->WriteProfileString("Settings", "Default Extract Dir", "/home/$USER/a=b;#c"));
        EXPECT_TRUE(store->WriteProfileInt("Frame", "Left", -7));
        EXPECT_TRUE(store->WriteProfileString("Recent File List", "File1", "/x.grp"));
        EXPECT_TRUE(store->DeleteSection("Recent File List"));
    }
    auto store = open();
    EXPECT_EQ(store->GetProfileString("Settings", "Default Extract Dir"), "/home/$USER/a=b;#c");
    EXPECT_EQ(store->GetProfileInt("Frame", "Left", 0), -7);
    EXPECT_FALSE(store->HasSection("Recent File List"));
    EXPECT_EQ(store->GetProfileString("Settings", "Missing", "fallback"), "fallback");
}

TEST(SettingsStore, ProgramStoreLivesUnderXdgConfigHome) {
    const wxString expected = wxString(TestHome()) + "/.config/Quarvo/Quarvo.conf";
    EXPECT_EQ(CSettingsStore::FilePath("Quarvo"), expected);
    SetProfile(CSettingsStore::Open("Ostrevane", "Quarvo"));
    Profile().WriteProfileInt("Frame", "Status", 3);
    SetProfile(nullptr);
    wxTextFile file(expected);
    ASSERT_TRUE(file.Open());
    bool found = false;
    for (wxString line = file.GetFirstLine(); !file.Eof(); line = file.GetNextLine())
        found = found || line == "Status=3";
    EXPECT_TRUE(found);
    std::filesystem::remove(expected.utf8_string());
}

TEST(AppSettings, ContactAddressesHaveDefaultsAndCanBeChanged) {
    SetProfile(StoreWith("contact.conf", ""));
    EXPECT_EQ(MaintainersMailAddress(), kDefaultMaintainersMail);
    EXPECT_EQ(ProgramWebAddress(), kDefaultWebAddress);

    Profile().WriteProfileString(kContactSection, kMaintainersMailEntry, "bugs@quarvo.test");
    Profile().WriteProfileString(kContactSection, kWebAddressEntry, "https://quarvo.test/");
    EXPECT_EQ(MaintainersMailAddress(), "bugs@quarvo.test");
    EXPECT_EQ(ProgramWebAddress(), "https://quarvo.test/");

    // An entry left blank would break the link: the default stands in.
    Profile().WriteProfileString(kContactSection, kMaintainersMailEntry, "  ");
    EXPECT_EQ(MaintainersMailAddress(), kDefaultMaintainersMail);
    SetProfile(nullptr);
}

TEST(FramePlacementStore, AnyAbsentEntryMeansNoPlacement) {
    const char* names[] = {"Status", "Top", "Left", "Bottom", "Right"};
    auto store = StoreWith("placement.conf", "");
    SaveFramePlacement(*store, FramePlacement{3, 10, 20, 410, 620});
    const auto read = LoadFramePlacement(*store);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->status, 3);
    EXPECT_EQ(read->top, 10);
    EXPECT_EQ(read->left, 20);
    EXPECT_EQ(read->bottom, 410);
    EXPECT_EQ(read->right, 620);
    for (const char* name : names) {
        SaveFramePlacement(*store, FramePlacement{1, 10, 20, 410, 620});
        store->WriteProfileInt(kFrameSection, name, -1);
        EXPECT_FALSE(LoadFramePlacement(*store)) << name;
    }
}

TEST(FramePlacementStore, RestoredRectangleIsClampedOnlyRightAndBottom) {
    const wxRect workArea(0, 30, 1280, 994);  // a panel along the top
    const wxSize screen(1280, 1024), icon(32, 32);
    struct Case {
        FramePlacement stored;
        wxRect expected;
    };
    const Case cases[] = {
        {{1, 10, 20, 410, 620}, wxRect(20, 40, 600, 400)},
        {{1, 5000, 6000, 5300, 6500}, wxRect(1248, 992, 500, 300)},
        {{1, -50, -80, 250, 320}, wxRect(-80, -20, 400, 300)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RestoredFrameRect(c.stored, workArea, screen, icon), c.expected) << c.stored.left;
}

TEST(FramePlacementStore, AbsurdPlacementIsClampedWhenReadAndRestored) {
    const wxRect workArea(0, 30, 1280, 994);
    const wxSize screen(1280, 1024), icon(32, 32);
    constexpr int L = kPlacementLimit;
    struct Case {
        const char* frame;  // the "Frame" section as a damaged store holds it
        FramePlacement read;
        wxRect restored;
    };
    const Case cases[] = {
        {"Top=0\nLeft=-2147483648\nBottom=400\nRight=2147483647\n", {1, 0, -L, 400, L},
         wxRect(-L, 30, L, 400)},
        {"Top=-2147483648\nLeft=0\nBottom=2147483647\nRight=600\n", {1, -L, 0, L, 600},
         wxRect(0, -L + 30, 600, L)},
        // Edges the wrong way round: no negative size.
        {"Top=2147483647\nLeft=2147483647\nBottom=-2147483647\nRight=-2147483647\n", {1, L, L, -L, -L},
         wxRect(1248, 992, 0, 0)},
        // Written as unsigned, read back as negative 32-bit values.
        {"Top=2147483648\nLeft=4294967294\nBottom=100\nRight=200\n", {1, -L, -2, 100, 200},
         wxRect(-2, -L + 30, 202, L)},
    };
    for (const auto& c : cases) {
        auto store = StoreWith("absurd.conf", std::string("[Frame]\nStatus=1\n") + c.frame);
        const auto read = LoadFramePlacement(*store);
        ASSERT_TRUE(read) << c.frame;
        EXPECT_EQ(std::tie(read->status, read->top, read->left, read->bottom, read->right),
                  std::tie(c.read.status, c.read.top, c.read.left, c.read.bottom, c.read.right))
            << c.frame;
        EXPECT_EQ(RestoredFrameRect(*read, workArea, screen, icon), c.restored) << c.frame;
    }
    // Unclamped values handed in directly are computed without overflow too.
    const FramePlacement extreme{1, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    const wxRect rect = RestoredFrameRect(extreme, wxRect(100, 100, 800, 600), screen, icon);
    EXPECT_EQ(rect.x, static_cast<int>(std::int64_t{INT32_MIN} + 100));
    EXPECT_EQ(rect.GetSize(), wxSize(L, L));
}
