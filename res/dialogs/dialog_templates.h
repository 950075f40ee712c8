#pragma once
// Dialog templates of the program, as data: ids, texts, styles, positions and
// sizes in dialog units (x, y, width, height), controls in tab order. The
// template builder (shell/framework/template_builder.*) builds windows from these tables
// with the host window's own font. Compiled into the program; nothing is read
// from disk at run time.

#include "quarvo_version.h"
#include "resource.h"

namespace dlgres {

enum class Kind {
    PushButton,
    CheckBox,    // automatic check box
    GroupBox,
    Text,        // static text, left-aligned, wraps at word boundaries
    TextCentre,  // static text, centred, wraps at word boundaries
    Icon,        // static icon; `resource` names the picture
    Edit,
    ListBox,
    TreeView,
    Progress,
};

// Control styles.
enum : unsigned {
    kTabStop = 1u << 0,
    kGroup = 1u << 1,
    kDefault = 1u << 2,        // default push button
    kNoPrefix = 1u << 3,       // '&' shown as typed
    kSunken = 1u << 4,         // client edge and static edge
    kBorder = 1u << 5,
    kVScroll = 1u << 6,
    kSort = 1u << 7,
    kNotify = 1u << 8,
    kAutoHScroll = 1u << 9,
    kNoIntegralHeight = 1u << 10,
    kTreeLines = 1u << 11,     // buttons, lines, lines at root
    kTrackSelect = 1u << 12,
    kSmooth = 1u << 13,
};

// Window styles of a template.
enum : unsigned {
    kModalFrame = 1u << 0,
    kCaption = 1u << 1,
    kSysMenu = 1u << 2,  // system menu, so a close box
    kChild = 1u << 3,    // a form hosted in another window
};

inline constexpr int kNoId = -1;

struct ControlTemplate {
    Kind kind;
    int id;
    const char* text;
    int x, y, cx, cy;
    unsigned style = 0;
    int resource = 0;  // icon resource of an Icon control
};

struct DialogTemplate {
    int id;
    const char* caption;
    int cx, cy;
    unsigned style;
    const ControlTemplate* controls;
    int count;
};

// IDD_ABOUT
inline constexpr ControlTemplate kAboutControls[] = {
    {Kind::Icon, kNoId, "", 5, 5, 20, 20, kSunken, IDR_MAINFRAME},
    {Kind::Text, kNoId, "Quarvo - Release " QUARVO_VERSION, 32, 4, 94, 8, kNoPrefix},
    {Kind::PushButton, IDOK, "OK", 85, 140, 45, 14, kDefault | kGroup | kTabStop},
    {Kind::Text, kNoId,
     "A viewer and editor for the GRP file format, used by 3D Realms in Duke Nukem 3D and "
     "Shadow Warrior.",
     32, 16, 156, 16},
    {Kind::Text, kNoId, "Copyright (C) 2025 the Quarvo team.\nAll rights reserved.", 32, 40,
     138, 16},
    // The address is added at run time from the program's settings.
    {Kind::Text, kNoId, "Internet - ", 40, 88, 109, 8},
    {Kind::GroupBox, kNoId, "Contact Information", 32, 80, 156, 56},
    // The address is added at run time from the program's settings.
    {Kind::Text, kNoId, "E-mail - ", 40, 96, 92, 8},
    {Kind::Text, kNoId,
     "Any comments, questions, or suggestions related to this program should be sent to the "
     "e-mail address above.",
     40, 108, 132, 24},
    {Kind::Text, kNoId, "", 32, 64, 164, 8},
};

// IDD_BROWSER_FORM
inline constexpr ControlTemplate kBrowserFormControls[] = {
    {Kind::TreeView, IDC_GROUP_TREE, "Tree1", 12, 16, 121, 197,
     kBorder | kTabStop | kTreeLines | kTrackSelect},
    {Kind::GroupBox, kNoId, "Group File Contents", 4, 4, 135, 215},
    {Kind::GroupBox, kNoId, "Selected File Information", 148, 4, 128, 28},
    {Kind::Text, kNoId, "File size (in bytes):", 152, 16, 60, 8, kGroup},
    {Kind::TextCentre, IDC_FILE_SIZE, "", 228, 16, 44, 12, kGroup | kSunken},
    {Kind::GroupBox, kNoId, "Selected Filetype Information", 148, 40, 128, 44},
    {Kind::Text, kNoId, "Total number of files:", 152, 52, 66, 8, kGroup},
    {Kind::Text, kNoId, "Total file size (in bytes):", 152, 68, 74, 8, kGroup},
    {Kind::TextCentre, IDC_TOTAL_FILES, "", 228, 52, 44, 12, kGroup | kSunken},
    {Kind::TextCentre, IDC_TOTAL_SIZE, "", 228, 68, 44, 12, kGroup | kSunken},
    {Kind::Progress, IDC_PROGRESS, "Progress1", 156, 104, 112, 14, kBorder | kSmooth},
    {Kind::GroupBox, kNoId, "Extraction Progress", 148, 92, 128, 32},
};

// IDD_OVERWRITE
inline constexpr ControlTemplate kOverwriteControls[] = {
    {Kind::PushButton, IDCANCEL, "&Cancel", 180, 48, 48, 14, kTabStop},
    {Kind::PushButton, IDYES, "&Yes", 4, 48, 48, 14, kTabStop},
    {Kind::PushButton, IDNO, "&No", 108, 48, 48, 14, kTabStop | kDefault},
    {Kind::PushButton, IDC_YES_TO_ALL, "Yes to &All", 56, 48, 48, 14, kTabStop},
    {Kind::Text, kNoId, "The following file already exists.", 68, 4, 95, 8},
    {Kind::Text, kNoId, "Do you want to overwrite this file?", 68, 12, 98, 8},
    {Kind::TextCentre, IDC_OVERWRITE_PATH, "", 4, 28, 228, 12},
    {Kind::Icon, kNoId, "", 8, 4, 20, 20, 0, IDI_WARNING_TRIANGLE},
};

// IDD_OPTIONS
inline constexpr ControlTemplate kOptionsControls[] = {
    {Kind::PushButton, IDOK, "OK", 96, 85, 50, 14, kDefault | kTabStop},
    {Kind::PushButton, IDCANCEL, "Cancel", 149, 85, 50, 14, kTabStop},
    {Kind::GroupBox, kNoId, "General Program Settings", 7, 7, 192, 28},
    {Kind::CheckBox, IDC_OPEN_LAST, "&Open last group file on program launch", 12, 19, 124, 10,
     kTabStop},
    {Kind::CheckBox, IDC_USE_DEFAULT_DIR, "&Start browsing in a default directory", 12, 49, 113, 10,
     kTabStop},
    {Kind::GroupBox, kNoId, "Extraction Settings", 7, 39, 192, 42},
    {Kind::Edit, IDC_DEFAULT_DIR, "", 12, 62, 132, 12, kBorder | kAutoHScroll | kTabStop},
    {Kind::PushButton, IDC_CHANGE_DIR, "Change...", 150, 61, 44, 14, kTabStop},
};

// IDD_VIEWER_OPTIONS
inline constexpr ControlTemplate kViewerOptionsControls[] = {
    {Kind::PushButton, IDOK, "OK", 104, 133, 50, 14, kDefault | kTabStop},
    {Kind::PushButton, IDCANCEL, "Cancel", 157, 133, 50, 14, kTabStop},
    {Kind::ListBox, IDC_FILETYPE_LIST, "", 12, 26, 71, 83,
     kSort | kNotify | kBorder | kVScroll | kNoIntegralHeight | kTabStop},
    {Kind::Text, kNoId, "Filetype", 12, 16, 25, 8},
    {Kind::Text, kNoId, "Associated Viewer", 89, 17, 57, 8},
    {Kind::Edit, IDC_VIEWER_PATH, "", 88, 26, 114, 12, kBorder | kAutoHScroll | kTabStop},
    {Kind::PushButton, IDC_CHANGE_VIEWER, "Change...", 88, 41, 50, 14, kTabStop},
    {Kind::GroupBox, kNoId, "File Viewer Settings", 7, 7, 200, 107},
    {Kind::CheckBox, IDC_DBLCLICK_OPENS, "&Double click on file opens associated viewer", 7, 117,
     149, 10, kTabStop},
};

template <int N>
constexpr DialogTemplate MakeTemplate(int id, const char* caption, int cx, int cy, unsigned style,
                                      const ControlTemplate (&controls)[N]) {
    return {id, caption, cx, cy, style, controls, N};
}

inline constexpr DialogTemplate kDialogTemplates[] = {
    MakeTemplate(IDD_ABOUT, "About Quarvo", 214, 158, kModalFrame | kCaption | kSysMenu,
                 kAboutControls),
    MakeTemplate(IDD_BROWSER_FORM, "", 293, 224, kChild, kBrowserFormControls),
    MakeTemplate(IDD_OVERWRITE, "Overwrite Existing File?", 234, 66,
                 kModalFrame | kCaption | kSysMenu, kOverwriteControls),
    MakeTemplate(IDD_OPTIONS, "Quarvo - Options", 206, 106, kModalFrame | kCaption,
                 kOptionsControls),
    MakeTemplate(IDD_VIEWER_OPTIONS, "File Viewing Options", 214, 154, kModalFrame | kCaption,
                 kViewerOptionsControls),
};

}  // namespace dlgres
