// The settings store on the registry: what the program writes it must read
// back, numbers (DWORDs) included, and a value of the wrong type gives the
// fallback without an error box.
#include <gtest/gtest.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/msw/registry.h>

#include <climits>
#include <memory>

#include "framework/settings_store.h"

namespace {

constexpr const char* kCompany = "QuarvoStoreTest";
constexpr const char* kApplication = "Store";

// Records every error that would reach the user as a message box.
class ErrorRecorder : public wxLog {
public:
    int errors = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override {
        if (level <= wxLOG_Warning) ++errors;
    }
};

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        DeleteKey();
        previous_ = wxLog::SetActiveTarget(&recorder_);
        store_ = CSettingsStore::Open(kCompany, kApplication);
    }
    void TearDown() override {
        store_.reset();
        wxLog::SetActiveTarget(previous_);
        DeleteKey();
    }
    static void DeleteKey() {
        wxLogNull quiet;
        wxRegKey key(wxRegKey::HKCU, wxString("Software\\") + kCompany);
        if (key.Exists()) key.DeleteSelf();
    }

    wxInitializer init_;
    ErrorRecorder recorder_;
    wxLog* previous_ = nullptr;
    std::unique_ptr<CSettingsStore> store_;
};

TEST_F(RegistryStoreTest, NumbersWrittenAreReadBack) {
    const int values[] = {0, 1, -1, 520, INT_MAX, INT_MIN};
    for (int value : values) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(store_->WriteProfileInt("Frame", "Right", value));
        EXPECT_EQ(store_->GetProfileInt("Frame", "Right", 12345), value);
    }
    // They are DWORDs in the registry, as other programs expect.
    wxRegKey key(wxRegKey::HKCU, wxString("Software\\") + kCompany + "\\" + kApplication + "\\Frame");
    EXPECT_EQ(key.GetValueType("Right"), wxRegKey::Type_Dword);
    EXPECT_EQ(recorder_.errors, 0);
}

TEST_F(RegistryStoreTest, NumberStoredAsTextIsReadAsANumber) {
    ASSERT_TRUE(store_->WriteProfileString("Settings", "Open Last Group Check", "1"));
    EXPECT_EQ(store_->GetProfileInt("Settings", "Open Last Group Check", 0), 1);
    EXPECT_EQ(recorder_.errors, 0);
}

TEST_F(RegistryStoreTest, ValueOfAnotherTypeGivesTheFallbackQuietly) {
    ASSERT_TRUE(store_->WriteProfileInt("Settings", "Default Extract Dir", 7));
    EXPECT_EQ(store_->GetProfileString("Settings", "Default Extract Dir", "fallback"), "fallback");
    EXPECT_EQ(store_->GetProfileInt("Settings", "Missing", 42), 42);
    EXPECT_EQ(recorder_.errors, 0);
}

// Two instances on one key: each reads what the other wrote at once, and a
// value written to be kept when stored (a dialog's value left as shown)
// does not replace the other's.
TEST_F(RegistryStoreTest, AnotherInstancesValueIsKept) {
    auto other = CSettingsStore::Open(kCompany, kApplication);
    ASSERT_TRUE(other->WriteProfileString("File Viewers", "MAP", "C:\\other\\map.exe"));
    store_->Refresh();
    EXPECT_EQ(store_->GetProfileString("File Viewers", "MAP"), "C:\\other\\map.exe");
    EXPECT_TRUE(store_->WriteProfileString("File Viewers", "MAP", "", CSettingsStore::WriteRule::KeepStored));
    EXPECT_TRUE(store_->WriteProfileString("File Viewers", "KVX", "k.exe", CSettingsStore::WriteRule::KeepStored));
    EXPECT_TRUE(store_->WriteProfileInt("Settings", "Open Last Group Check", 1));
    store_->Save();
    other.reset();
    wxRegKey key(wxRegKey::HKCU, wxString("Software\\") + kCompany + "\\" + kApplication + "\\File Viewers");
    wxString map, kvx;
    ASSERT_TRUE(key.QueryValue("MAP", map));
    ASSERT_TRUE(key.QueryValue("KVX", kvx));
    EXPECT_EQ(map, "C:\\other\\map.exe");
    EXPECT_EQ(kvx, "k.exe");
    EXPECT_EQ(CSettingsStore::Open(kCompany, kApplication)->GetProfileInt("Settings", "Open Last Group Check", 0), 1);
    EXPECT_EQ(recorder_.errors, 0);
}

}  // namespace
