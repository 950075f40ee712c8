// Every command that the main frame offers, from its menu bar, its toolbar
// or its accelerator table, is an entry of the command table and reaches a
// handler of the view, the frame or the application, or is one of the
// commands the table keeps disabled at all times; and every entry of the
// table is offered (or, marked so, offered nowhere). The commands are taken
// from the real frame, not from a list here, so a command added without a
// handler, one whose handler goes missing, or a dead entry fails this test.
#include <wx/accel.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>
#if defined(__WXGTK__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app_test_harness.h"
#include "command_table.h"
#include "desktop/desktop_launcher.h"
#include "group_tree_ctrl.h"
#include "main_frame.h"
#include "quarvo_app.h"
#include "quarvo_view.h"
#include "resource.h"
#include "framework/resource_ids.h"

namespace {

void AddMenuCommands(wxMenu* menu, std::set<int>& ids) {
    for (wxMenuItem* item : menu->GetMenuItems()) {
        if (item->IsSubMenu())
            AddMenuCommands(item->GetSubMenu(), ids);
        else if (!item->IsSeparator())
            ids.insert(item->GetId());
    }
}

// The commands of every key the frame's table maps: each key code up to the
// function and keypad keys, with every combination of Ctrl, Shift and Alt.
std::set<int> AcceleratorCommands(wxWindow& frame) {
    std::set<int> ids;
    const wxAcceleratorTable* table = frame.GetAcceleratorTable();
    for (int code = 1; code < 512; ++code) {
        for (int mods = 0; mods < 8; ++mods) {
            wxKeyEvent key(wxEVT_KEY_DOWN);
            key.m_keyCode = code;
            key.m_controlDown = mods & 1;
            key.m_shiftDown = mods & 2;
            key.m_altDown = mods & 4;
            const int command = table->GetCommand(key);
            if (command != -1) ids.insert(command);
        }
    }
    return ids;
}

}  // namespace

TEST_F(AppTest, EveryCommandOfMenuToolbarAndKeysIsHandledOrAlwaysDisabled) {
    const fs::path group = WriteGroup("COMMANDS.GRP", {"E1L1.MAP", "README.TXT"});
    RunApp({group.string()}, [](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        CMainFrame* frame = app.Frame();
        ASSERT_NE(frame, nullptr);
        // No browser or mail program, and every dialog answered at once.
        std::vector<wxString> opened;
        DesktopOpener previous =
            SetDesktopOpener([&](const wxString& target, int) {
                opened.push_back(target);
                return wxString();
            });
        ModalAnswerer answers;
        app.Settle();

        std::set<int> menu, tools;
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t i = 0; i < bar->GetMenuCount(); ++i) AddMenuCommands(bar->GetMenu(i), menu);
        wxToolBar* toolbar = frame->GetMainToolBar();
        for (size_t i = 0; i < toolbar->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = toolbar->GetToolByPos(static_cast<int>(i));
            if (!tool->IsSeparator()) tools.insert(tool->GetId());
        }
        const std::set<int> keys = AcceleratorCommands(*frame);
        ASSERT_FALSE(menu.empty());
        ASSERT_FALSE(tools.empty());
        ASSERT_FALSE(keys.empty());
        std::vector<int> commands;
        for (const std::set<int>* source : std::initializer_list<const std::set<int>*>{&menu, &tools, &keys})
            for (int id : *source)
                if (std::find(commands.begin(), commands.end(), id) == commands.end()) commands.push_back(id);
        // No dead entries: each entry of the table is offered by the menu, a
        // button or a key, unless it is marked as offered nowhere.
        for (const CommandEntry& entry : CommandTable::Entries()) {
            SCOPED_TRACE("table entry " + std::to_string(entry.first));
            bool offered = false;
            for (int id = entry.first; id <= entry.last; ++id) {
                offered = offered || std::find(commands.begin(), commands.end(), WxId(id)) != commands.end();
                EXPECT_EQ(CommandTable::Find(id), &entry) << "command " << id << " has another entry too";
            }
            if (entry.alwaysDisabled) {
                EXPECT_FALSE(frame->IsCommandEnabled(WxId(entry.first))) << "kept disabled, but enabled";
            }
            EXPECT_EQ(offered, !entry.unlisted) << (entry.unlisted ? "offered, but marked as offered nowhere"
                                                                  : "offered by no menu item, button or key");
            if (entry.unlisted) {
                EXPECT_TRUE(entry.alwaysDisabled) << "offered nowhere, but not kept disabled";
            }
        }
        // Exit last: it closes the frame.
        std::stable_partition(commands.begin(), commands.end(),
                              [](int id) { return id != WxId(ID_APP_EXIT); });

        // Some commands are enabled only with a file or a category selected.
        CGroupTreeCtrl& tree = frame->GetView()->GroupTree();
        wxTreeItemIdValue cookie;
        const wxTreeItemId category = tree.GetFirstChild(tree.GetRootItem(), cookie);
        ASSERT_TRUE(category.IsOk());
        tree.FillCategory(category);  // entries are added when a category is first expanded
        const wxTreeItemId entry = tree.GetFirstChild(category, cookie);
        ASSERT_TRUE(entry.IsOk());

        for (int id : commands) {
            const int command = ResourceId(id);
            SCOPED_TRACE("command " + std::to_string(command));
            if (!app.Frame()) {
                ADD_FAILURE() << "the frame is gone";
                break;
            }
            bool enabled = false;
            for (const wxTreeItemId& selected : {entry, category}) {
                tree.SelectItem(selected);
                app.Settle();
                enabled = frame->IsCommandEnabled(id);
                if (enabled) break;
            }
            const CommandEntry* entry = CommandTable::Find(command);
            EXPECT_NE(entry, nullptr) << "not in the command table";
            if (entry && entry->alwaysDisabled) {
                EXPECT_FALSE(enabled) << "kept disabled, but enabled";
                continue;
            }
            EXPECT_TRUE(enabled) << "disabled with a file and with a category selected";
            if (!enabled) continue;
            // Chosen as the menu, the button or the key sends it: some handler
            // on the way (view, frame, application) must take it.
            wxCommandEvent event(wxEVT_MENU, id);
            event.SetEventObject(frame);
            EXPECT_TRUE(frame->GetEventHandler()->ProcessEvent(event)) << "no handler";
            if (command != ID_APP_EXIT) app.Settle();
        }
        EXPECT_TRUE(app.WaitClosed()) << "Exit did not close the frame";
        SetDesktopOpener(std::move(previous));
    });
}

#if defined(__WXGTK__)
namespace {

// GTK's own filter matching, reached in the toolkit that wx has loaded (the
// tests build without GTK's headers). GtkFileFilterInfo as GTK 3 declares it.
struct GtkFileFilterInfo {
    int contains;
    const char* filename;
    const char* uri;
    const char* display_name;
    const char* mime_type;
};
constexpr int kGtkFileFilterDisplayName = 1 << 2;
struct ListNode {  // GSList
    void* data;
    ListNode* next;
};

template <typename F>
F* GtkFunction(const char* name) {
    return reinterpret_cast<F*>(::dlsym(RTLD_DEFAULT, name));
}

}  // namespace

// File > Open lists group files whatever the letter case of their extension:
// the real dialog's first filter, asked through GTK as its chooser asks it.
TEST_F(AppTest, OpenDialogListsGroupFilesInAnyLetterCase) {
    RunApp({}, [](RunningApp& app) {
        ASSERT_TRUE(app.Started());
        app.Settle();
        const auto listFilters = GtkFunction<ListNode*(void*)>("gtk_file_chooser_list_filters");
        const auto freeList = GtkFunction<void(ListNode*)>("g_slist_free");
        const auto chosenFilter = GtkFunction<void*(void*)>("gtk_file_chooser_get_filter");
        const auto filterName = GtkFunction<const char*(void*)>("gtk_file_filter_get_name");
        const auto filterMatches = GtkFunction<int(void*, const GtkFileFilterInfo*)>("gtk_file_filter_filter");
        ASSERT_TRUE(listFilters && freeList && chosenFilter && filterName && filterMatches);

        ModalAnswerer answers;
        bool looked = false;
        answers.Inspect([&](wxDialog* d) {
            looked = true;
            void* chooser = d->GetHandle();
            ListNode* filters = listFilters(chooser);
            std::vector<void*> list;
            for (ListNode* f = filters; f; f = f->next) list.push_back(f->data);
            freeList(filters);
            ASSERT_EQ(list.size(), 2u);
            void* groups = list[0];
            void* all = list[1];
            EXPECT_STREQ(filterName(groups), "Group Files (*.grp)");
            EXPECT_STREQ(filterName(all), "All Files (*.*)");
            EXPECT_EQ(chosenFilter(chooser), groups);  // chosen first
            struct Case {
                const char* name;
                bool listed;
            };
            const Case cases[] = {{"SAMPLE.GRP", true},   {"sample.grp", true},   {"Duke3d.Grp", true},
                                  {"x.gRp", true},        {"SAMPLE.GRPX", false}, {"SAMPLE.TXT", false},
                                  {"GRP", false},         {"SAMPLE.GR", false}};
            for (const Case& c : cases) {
                const GtkFileFilterInfo info{kGtkFileFilterDisplayName, nullptr, nullptr, c.name, nullptr};
                EXPECT_EQ(filterMatches(groups, &info) != 0, c.listed) << c.name;
                EXPECT_TRUE(filterMatches(all, &info)) << c.name;
            }
        }, wxID_CANCEL);
        app.Command(ID_FILE_OPEN);
        EXPECT_TRUE(looked);
        EXPECT_EQ(answers.SeenDialogs().size(), 1u);
        EXPECT_EQ(app.Title(), "Untitled - Quarvo");
    });
}
#endif
