#pragma once
// Resources 128 (menu, accelerator table, toolbar) and the icons, built from
// the data tables in resources.cpp, the SVG icons of res/icons and the XPM
// pictures in res/images.

#include <wx/accel.h>
#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/iconbndl.h>
#include <wx/menu.h>

#include <vector>

// One entry of menu 128. Popups open with a Popup entry and close with End.
struct MenuResourceEntry {
    enum Kind { Popup, Item, CheckItem, Separator, End } kind;
    const char* text;  // "label\tshortcut" for items
    int command;       // resource id; 0 for popups and separators
    bool grayed = false;
};

// One entry of accelerator table 128 (wxACCEL_* flags, WXK_* or a letter).
struct AcceleratorResourceEntry {
    int flags;
    int key;
    int command;
};

// One button of toolbar 128; command 0 is a separator.
struct ToolbarResourceEntry {
    int command;
    const char* const* image;  // 16x15 XPM
    const char* image2x;       // the same picture as SVG, drawn at 32x30 for scale 2
};

const std::vector<MenuResourceEntry>& MainMenuResource();
const std::vector<AcceleratorResourceEntry>& MainAcceleratorResource();
const std::vector<ToolbarResourceEntry>& MainToolbarResource();

inline constexpr int kToolbarImageWidth = 16;
inline constexpr int kToolbarImageHeight = 15;

// A button's picture: the XPM at scale 1, its SVG at twice the size, so that
// it stays sharp at GDK_SCALE=2 (or 200% on Windows).
wxBitmapBundle ToolbarImage(const ToolbarResourceEntry& button);

// Menu 128 with wx ids, the prompts of the string table as help strings.
wxMenuBar* LoadMainMenuBar();
// Accelerator table 128 with wx ids.
wxAcceleratorTable LoadMainAccelerators();
// The Open dialog's types: the template string's filter name with its
// extension, then "All Files (*.*)". The extension matches in any letter case
// (GTK's chooser compares patterns by case, so there each letter is spelt in
// both cases); the names shown stay as the string table has them.
wxString OpenFileWildcard();
// The sizes of icons 128 and 129, drawn from res/icons/*.svg (as the
// installed icon theme's).
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
// Icon 128 or 129 at kIconSizes; icon 136 (an XPM) at 32x32 and 16x16.
wxIconBundle LoadIconResource(int id);
