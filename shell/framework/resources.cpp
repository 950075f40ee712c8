/*
 * Turns the static tables of the main menu, accelerators and toolbar into wx objects, passing
 * every command id through WxId so that wx sees remapped ids, and builds the Open dialog's filter
 * and the icon bundles. Each table is a function-local static built on first call and returned by
 * reference. LoadMainMenuBar reads the menu table as a flat stream: Popup starts a wxMenu, items
 * and separators go into it, and End appends it to the bar.
 */
#include "framework/resources.h"

#include "resource.h"
#include "framework/resource_ids.h"
#include "framework/string_table.h"

#include <wx/bmpbndl.h>
#include <wx/filedlg.h>
#include <wx/icon.h>
#include <wx/translation.h>

#include "icons_svg.h"
#include "images/icon_warning.xpm"
#include "images/toolbar.xpm"

const std::vector<MenuResourceEntry>& MainMenuResource() {
    using E = MenuResourceEntry;
    // Each Separator, Item or CheckItem must sit between a Popup and its End, because
    // LoadMainMenuBar adds it to the menu the last Popup opened; wxTRANSLATE only marks the
    // labels, which are translated when the bar is built.
    static const std::vector<MenuResourceEntry> menu = {
        {E::Popup, wxTRANSLATE("&File"), 0},
        {E::Item, wxTRANSLATE("&New\tCtrl+N"), ID_FILE_NEW},
        {E::Item, wxTRANSLATE("&Open...\tCtrl+O"), ID_FILE_OPEN},
        {E::Separator, nullptr, 0},
        {E::Item, wxTRANSLATE("Recent File"), ID_FILE_MRU_FILE1, true},
        {E::Separator, nullptr, 0},
#ifdef __WINDOWS__
        {E::Item, wxTRANSLATE("E&xit"), ID_APP_EXIT},
#else
        {E::Item, wxTRANSLATE("E&xit\tCtrl+Q"), ID_APP_EXIT},  // GTK programs quit with Ctrl+Q
#endif
        {E::End, nullptr, 0},
        {E::Popup, wxTRANSLATE("&View"), 0},
        {E::CheckItem, wxTRANSLATE("&Toolbar"), ID_VIEW_TOOLBAR},
        {E::CheckItem, wxTRANSLATE("&Status Bar"), ID_VIEW_STATUS_BAR},
        {E::End, nullptr, 0},
        {E::Popup, wxTRANSLATE("&Tools"), 0},
        {E::Item, wxTRANSLATE("&Extract Selected File\tCtrl+E"), ID_EXTRACT_FILE},
        {E::Item, wxTRANSLATE("E&xtract Selected Filetype\tCtrl+F"), ID_EXTRACT_FILETYPE},
        {E::Separator, nullptr, 0},
        {E::Item, wxTRANSLATE("&File Viewing Options..."), ID_FILE_VIEWING_OPTIONS},
        {E::Separator, nullptr, 0},
        {E::Item, wxTRANSLATE("&Options..."), ID_OPTIONS},
        {E::End, nullptr, 0},
        {E::Popup, wxTRANSLATE("&Help"), 0},
        {E::Item, wxTRANSLATE("&Contents\tF1"), ID_HELP_CONTENTS},
        {E::Item, wxTRANSLATE("&Program Errors List\tF2"), ID_HELP_ERRORS},
        {E::Separator, nullptr, 0},
        {E::Item, wxTRANSLATE("&Report a Bug"), ID_REPORT_BUG},
        {E::Item, wxTRANSLATE("&Submit a Suggestion"), ID_SUBMIT_SUGGESTION},
        {E::Separator, nullptr, 0},
        {E::Item, wxTRANSLATE("&About this program..."), ID_APP_ABOUT},
        {E::End, nullptr, 0},
    };
    return menu;
}

const std::vector<AcceleratorResourceEntry>& MainAcceleratorResource() {
    // Shortcuts written after the tab in menu labels are bound here too; F6 and Shift+F6 have no
    // menu item, and Ctrl+Q exists only where the Exit label shows it.
    static const std::vector<AcceleratorResourceEntry> table = {
        {wxACCEL_CTRL, 'E', ID_EXTRACT_FILE},   {wxACCEL_CTRL, 'F', ID_EXTRACT_FILETYPE},
        {wxACCEL_CTRL, 'N', ID_FILE_NEW},       {wxACCEL_CTRL, 'O', ID_FILE_OPEN},
        {wxACCEL_NORMAL, WXK_F1, ID_HELP_CONTENTS}, {wxACCEL_NORMAL, WXK_F2, ID_HELP_ERRORS},
        {wxACCEL_NORMAL, WXK_F6, ID_NEXT_PANE}, {wxACCEL_SHIFT, WXK_F6, ID_PREV_PANE},
#ifndef __WINDOWS__
        {wxACCEL_CTRL, 'Q', ID_APP_EXIT},
#endif
    };
    return table;
}

const std::vector<ToolbarResourceEntry>& MainToolbarResource() {
    // Buttons appear in this order; an entry with command 0 and no pictures becomes a separator.
    static const std::vector<ToolbarResourceEntry> toolbar = {
        {ID_FILE_NEW, toolbar_new_xpm, kSvg_toolbar_new},
        {ID_FILE_OPEN, toolbar_open_xpm, kSvg_toolbar_open},
        {0, nullptr, nullptr},
        {ID_EXTRACT_FILE, toolbar_extract_file_xpm, kSvg_toolbar_extract_file},
        {ID_EXTRACT_FILETYPE, toolbar_extract_filetype_xpm, kSvg_toolbar_extract_filetype},
        {0, nullptr, nullptr},
        {ID_REPORT_BUG, toolbar_bug_xpm, kSvg_toolbar_bug},
        {ID_SUBMIT_SUGGESTION, toolbar_bulb_xpm, kSvg_toolbar_bulb},
        {0, nullptr, nullptr},
        {ID_HELP_ERRORS, toolbar_errors_xpm, kSvg_toolbar_errors},
        {ID_APP_ABOUT, toolbar_about_xpm, kSvg_toolbar_about},
    };
    return toolbar;
}

wxMenuBar* LoadMainMenuBar() {
    auto* bar = new wxMenuBar;
    wxMenu* popup = nullptr;
    wxString title;
    for (const auto& e : MainMenuResource()) {
        switch (e.kind) {
        case MenuResourceEntry::Popup:
            popup = new wxMenu;
            title = wxGetTranslation(e.text);
            break;
        case MenuResourceEntry::End:
            // The finished popup goes on the bar under the title saved at its Popup entry.
            bar->Append(popup, title);
            popup = nullptr;
            break;
        case MenuResourceEntry::Separator: popup->AppendSeparator(); break;
        case MenuResourceEntry::Item:
        case MenuResourceEntry::CheckItem: {
            // The command is remapped with WxId, while CommandPrompt receives the resource id;
            // CheckItem entries become checkable items.
            wxMenuItem* item =
                popup->Append(WxId(e.command), wxGetTranslation(e.text), CommandPrompt(e.command),
                              e.kind == MenuResourceEntry::CheckItem ? wxITEM_CHECK : wxITEM_NORMAL);
            // Only the Recent File placeholder is marked grayed, so it starts disabled.
            if (e.grayed) item->Enable(false);
            break;
        }
        }
    }
    return bar;
}

wxAcceleratorTable LoadMainAccelerators() {
    std::vector<wxAcceleratorEntry> entries;
    for (const auto& e : MainAcceleratorResource()) entries.emplace_back(e.flags, e.key, WxId(e.command));
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

wxString OpenFileWildcard() {
    const wxString extension = ResStringField(IDR_MAINFRAME, 4);  // ".grp"
    wxString pattern = "*";
#if defined(__WXMSW__)
    pattern += extension;  // the system ignores letter case already
#else
    // Each letter becomes a bracket holding both of its cases, while characters without case stay
    // as they are: ".grp" gives "*.[gG][rR][pP]".
    for (const wxUniChar c : extension) {
        const wxString lower = wxString(c).Lower(), upper = wxString(c).Upper();
        pattern += lower == upper ? lower : "[" + lower + upper + "]";
    }
#endif
    // Filter name, pattern, "All Files (*.*)" and wx's default match-all wildcard, joined by bars
    // into two description|pattern pairs.
    return ResStringField(IDR_MAINFRAME, 3) + "|" + pattern + "|" + _("All Files (*.*)") + "|" +
           wxFileSelectorDefaultWildcardStr;
}

namespace {

// Every size the installed icon theme has: the window manager picks the one
// that fits, sharp at any scale.
wxIconBundle IconsFromSvg(const char* svg) {
    // The SVG is loaded once with a 32x32 default size, then rasterized separately at each size in
    // kIconSizes.
    const wxBitmapBundle art = wxBitmapBundle::FromSVG(svg, wxSize(32, 32));
    wxIconBundle bundle;
    for (int size : kIconSizes) {
        wxIcon icon;
        icon.CopyFromBitmap(art.GetBitmap(wxSize(size, size)));
        bundle.AddIcon(icon);
    }
    return bundle;
}

}  // namespace

wxBitmapBundle ToolbarImage(const ToolbarResourceEntry& button) {
    const wxSize size(kToolbarImageWidth, kToolbarImageHeight);
    // The SVG is rasterized at twice 16x15, that is 32x30, and paired with the XPM at scale 1.
    const wxBitmap twice = wxBitmapBundle::FromSVG(button.image2x, size).GetBitmap(size * 2);
    return wxBitmapBundle::FromBitmaps(wxBitmap(button.image), twice);
}

wxIconBundle LoadIconResource(int id) {
    switch (id) {
    case IDR_MAINFRAME: {
        // The application and document bundles are rendered from SVG only on the first request for
        // each id.
        static const wxIconBundle app = IconsFromSvg(kSvg_quarvo);
        return app;
    }
    case IDR_QUARVOTYPE: {
        static const wxIconBundle document = IconsFromSvg(kSvg_application_x_quarvo_group);
        return document;
    }
    case IDI_WARNING_TRIANGLE: {
        // The warning icon is built from its two XPMs anew on each call.
        wxIconBundle bundle;
        bundle.AddIcon(wxIcon(icon_warning_32_xpm));
        bundle.AddIcon(wxIcon(icon_warning_16_xpm));
        return bundle;
    }
    default:
        // An id with no icon gives an empty bundle.
        return {};
    }
}
