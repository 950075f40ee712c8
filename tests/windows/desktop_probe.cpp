// A second Windows process that looks at the running program from outside,
// as the shell and other programs do, for the desktop test under Wine:
//   desktop_probe tree TITLE             prints the tree view's items of the
//                                        top-level window TITLE, one per line,
//                                        indented two spaces per level
//   desktop_probe selected TITLE         prints the text of the tree's
//                                        selected item (its cursor)
//   desktop_probe selection TITLE        prints the texts of every selected
//                                        item, in tree order, one per line
//   desktop_probe dde SERVICE TOPIC TEXT sends TEXT as a DDE execute and
//                                        ends with 0 when it is acknowledged
//   desktop_probe layout TITLE           prints the visible child windows of
//                                        TITLE, one per line: class, the
//                                        rectangle in the window's client area
//                                        "x y w h", the size the text needs
//                                        in the window's font "w h", and the
//                                        text, separated by tabs
//   desktop_probe texts TITLE            prints the texts of the child windows
//                                        of the top-level window TITLE (a
//                                        message box's message, a dialog's
//                                        labels), one per line
//   desktop_probe click TITLE TEXT       clicks the button labelled TEXT in
//                                        the top-level window TITLE
// Plain Win32 and DDEML: nothing of the program or its toolkit is used.
#include <windows.h>
#include <commctrl.h>
#include <ddeml.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <string_view>

namespace {

HWND FindChildOfClass(HWND parent, const wchar_t* className) {
    struct Search {
        const wchar_t* className;
        HWND found;
    } search{className, nullptr};
    ::EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = {};
            ::GetClassNameW(hwnd, name, 64);
            if (std::wcscmp(name, s->className) != 0) return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The tree's items live in the other process: the item structure and the text
// buffer are placed there, filled by the tree, and read back.
class RemoteBuffer {
public:
    RemoteBuffer(HANDLE process, SIZE_T size)
        : process_(process), base_(::VirtualAllocEx(process, nullptr, size, MEM_COMMIT, PAGE_READWRITE)) {}
    ~RemoteBuffer() {
        if (base_) ::VirtualFreeEx(process_, base_, 0, MEM_RELEASE);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    char* Base() const { return static_cast<char*>(base_); }
    bool Ok() const { return base_ != nullptr; }

private:
    HANDLE process_;
    void* base_;
};

bool ItemText(HWND tree, HANDLE process, const RemoteBuffer& remote, HTREEITEM item, std::wstring& text) {
    constexpr int kTextChars = 512;
    TVITEMW tv{};
    tv.mask = TVIF_TEXT | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = reinterpret_cast<wchar_t*>(remote.Base() + sizeof(TVITEMW));
    tv.cchTextMax = kTextChars;
    if (!::WriteProcessMemory(process, remote.Base(), &tv, sizeof tv, nullptr)) return false;
    if (!::SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(remote.Base()))) return false;
    wchar_t buffer[kTextChars] = {};
    if (!::ReadProcessMemory(process, remote.Base() + sizeof(TVITEMW), buffer, sizeof buffer, nullptr))
        return false;
    buffer[kTextChars - 1] = L'\0';
    text = buffer;
    return true;
}

// Every item, or with `selectedOnly` the items in the selected state.
bool PrintItems(HWND tree, HANDLE process, const RemoteBuffer& remote, HTREEITEM first, int depth,
                bool selectedOnly = false) {
    for (HTREEITEM item = first; item;
         item = reinterpret_cast<HTREEITEM>(::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT,
                                                          reinterpret_cast<LPARAM>(item)))) {
        std::wstring text;
        if (!ItemText(tree, process, remote, item, text)) return false;
        const bool selected = ::SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(item), TVIS_SELECTED) &
                              TVIS_SELECTED;
        if (!selectedOnly)
            std::wprintf(L"%*ls%ls\n", depth * 2, L"", text.c_str());
        else if (selected)
            std::wprintf(L"%ls\n", text.c_str());
        const auto child = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
        if (child && !PrintItems(tree, process, remote, child, depth + 1, selectedOnly)) return false;
    }
    return true;
}

enum class TreeQuery { Items, Cursor, Selection };

int Tree(const wchar_t* title, TreeQuery query) {
    const HWND frame = ::FindWindowW(nullptr, title);
    if (!frame) {
        std::fwprintf(stderr, L"no window titled \"%ls\"\n", title);
        return 1;
    }
    const HWND tree = FindChildOfClass(frame, WC_TREEVIEWW);
    if (!tree) {
        std::fwprintf(stderr, L"no tree view in \"%ls\"\n", title);
        return 1;
    }
    DWORD pid = 0;
    ::GetWindowThreadProcessId(tree, &pid);
    const HANDLE process =
        ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, pid);
    if (!process) {
        std::fwprintf(stderr, L"cannot open the tree's process (%lu)\n", ::GetLastError());
        return 1;
    }
    int status = 1;
    {
        RemoteBuffer remote(process, 4096);
        const auto root = reinterpret_cast<HTREEITEM>(
            ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
        if (query == TreeQuery::Cursor) {
            const auto selected = reinterpret_cast<HTREEITEM>(
                ::SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
            std::wstring text;
            if (remote.Ok() && selected && ItemText(tree, process, remote, selected, text)) {
                std::wprintf(L"%ls\n", text.c_str());
                status = 0;
            } else {
                std::fwprintf(stderr, L"no item is selected\n");
            }
        } else if (remote.Ok() && PrintItems(tree, process, remote, root, 0, query == TreeQuery::Selection)) {
            status = 0;
        }
        if (status != 0 && query != TreeQuery::Cursor) std::fwprintf(stderr, L"cannot read the tree's items (%lu)\n", ::GetLastError());
    }
    ::CloseHandle(process);
    return status;
}

// The size a control's text needs, drawn in the font controls get by
// default, the system's message font (a font handle of another process
// cannot be selected here). "&" marks the mnemonic and takes no room.
SIZE TextNeeds(HWND control, const std::wstring& text) {
    SIZE size{0, 0};
    if (text.empty()) return size;
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = ::CreateFontIndirectW(&metrics.lfMessageFont);
    const HDC dc = ::GetDC(control);
    const HGDIOBJ old = ::SelectObject(dc, font);
    RECT r{0, 0, 0, 0};
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT);
    ::SelectObject(dc, old);
    ::ReleaseDC(control, dc);
    ::DeleteObject(font);
    size.cx = r.right - r.left;
    size.cy = r.bottom - r.top;
    return size;
}

int Layout(const wchar_t* title) {
    const HWND frame = ::FindWindowW(nullptr, title);
    if (!frame) {
        std::fwprintf(stderr, L"no window titled \"%ls\"\n", title);
        return 1;
    }
    ::EnumChildWindows(
        frame,
        [](HWND child, LPARAM lParam) -> BOOL {
            const auto top = reinterpret_cast<HWND>(lParam);
            if (!::IsWindowVisible(child)) return TRUE;
            wchar_t name[64] = {};
            ::GetClassNameW(child, name, 64);
            wchar_t text[512] = {};
            ::GetWindowTextW(child, text, 512);
            RECT r{};
            ::GetWindowRect(child, &r);
            ::MapWindowPoints(nullptr, top, reinterpret_cast<POINT*>(&r), 2);
            // Text with line breaks kept, as the control draws it, on one line here.
            std::wstring shown = text, oneLine;
            for (wchar_t c : shown) oneLine += c == L'\n' ? L'|' : (c == L'\r' ? L' ' : c);
            const SIZE needs = TextNeeds(child, shown);
            std::wprintf(L"%ls\t%ld %ld %ld %ld\t%ld %ld\t%ls\n", name, r.left, r.top, r.right - r.left,
                         r.bottom - r.top, needs.cx, needs.cy, oneLine.c_str());
            return TRUE;
        },
        reinterpret_cast<LPARAM>(frame));
    RECT client{};
    ::GetClientRect(frame, &client);
    std::wprintf(L"client\t0 0 %ld %ld\t0 0\t\n", client.right, client.bottom);
    return 0;
}

std::wstring WindowText(HWND hwnd) {
    wchar_t buffer[8192] = {};
    DWORD_PTR copied = 0;
    // Sent, so that another process's control answers with its own text.
    if (!::SendMessageTimeoutW(hwnd, WM_GETTEXT, 8192, reinterpret_cast<LPARAM>(buffer), SMTO_ABORTIFHUNG, 5000,
                               &copied))
        return {};
    buffer[8191] = L'\0';
    return buffer;
}

int Texts(const wchar_t* title) {
    const HWND window = ::FindWindowW(nullptr, title);
    if (!window) {
        std::fwprintf(stderr, L"no window titled \"%ls\"\n", title);
        return 1;
    }
    ::EnumChildWindows(
        window,
        [](HWND hwnd, LPARAM) -> BOOL {
            const std::wstring text = WindowText(hwnd);
            if (!text.empty()) std::wprintf(L"%ls\n", text.c_str());
            return TRUE;
        },
        0);
    return 0;
}

std::wstring WithoutMnemonic(std::wstring text) {
    std::erase(text, L'&');
    return text;
}

// The button is found by its label as shown, with or without its "&".
int Click(const wchar_t* title, const wchar_t* label) {
    const HWND window = ::FindWindowW(nullptr, title);
    if (!window) {
        std::fwprintf(stderr, L"no window titled \"%ls\"\n", title);
        return 1;
    }
    struct Search {
        const wchar_t* label;
        HWND found;
    } search{label, nullptr};
    ::EnumChildWindows(
        window,
        [](HWND hwnd, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t name[64] = {};
            ::GetClassNameW(hwnd, name, 64);
            if (::_wcsicmp(name, L"Button") != 0 || WithoutMnemonic(WindowText(hwnd)) != WithoutMnemonic(s->label))
                return TRUE;
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        std::fwprintf(stderr, L"no button \"%ls\" in \"%ls\"\n", label, title);
        return 1;
    }
    // Posted: the click may open the next modal window, which must not hold the probe.
    return ::PostMessageW(search.found, BM_CLICK, 0, 0) ? 0 : 1;
}

HDDEDATA CALLBACK IgnoreDde(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, ULONG_PTR, ULONG_PTR) {
    return nullptr;
}

int Dde(const wchar_t* service, const wchar_t* topic, const wchar_t* text) {
    DWORD instance = 0;
    if (::DdeInitializeW(&instance, IgnoreDde, APPCMD_CLIENTONLY, 0) != DMLERR_NO_ERROR) {
        std::fwprintf(stderr, L"DDE is not available\n");
        return 1;
    }
    int status = 1;
    const HSZ serviceName = ::DdeCreateStringHandleW(instance, service, CP_WINUNICODE);
    const HSZ topicName = ::DdeCreateStringHandleW(instance, topic, CP_WINUNICODE);
    if (const HCONV conversation = ::DdeConnect(instance, serviceName, topicName, nullptr)) {
        const DWORD bytes = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
        DWORD result = 0;
        const HDDEDATA answer = ::DdeClientTransaction(
            reinterpret_cast<LPBYTE>(const_cast<wchar_t*>(text)), bytes, conversation, nullptr,
            CF_UNICODETEXT, XTYP_EXECUTE, 10000, &result);
        if (answer) status = 0;
        else std::fwprintf(stderr, L"the execute was refused (DDE error %u)\n", ::DdeGetLastError(instance));
        ::DdeDisconnect(conversation);
    } else {
        std::fwprintf(stderr, L"no DDE server %ls with topic %ls\n", service, topic);
    }
    ::DdeFreeStringHandle(instance, serviceName);
    ::DdeFreeStringHandle(instance, topicName);
    ::DdeUninitialize(instance);
    return status;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc == 3 && std::wcscmp(argv[1], L"tree") == 0) return Tree(argv[2], TreeQuery::Items);
    if (argc == 3 && std::wcscmp(argv[1], L"selected") == 0) return Tree(argv[2], TreeQuery::Cursor);
    if (argc == 3 && std::wcscmp(argv[1], L"selection") == 0) return Tree(argv[2], TreeQuery::Selection);
    if (argc == 5 && std::wcscmp(argv[1], L"dde") == 0) return Dde(argv[2], argv[3], argv[4]);
    if (argc == 3 && std::wcscmp(argv[1], L"layout") == 0) return Layout(argv[2]);
    if (argc == 3 && std::wcscmp(argv[1], L"texts") == 0) return Texts(argv[2]);
    if (argc == 4 && std::wcscmp(argv[1], L"click") == 0) return Click(argv[2], argv[3]);
    std::fwprintf(stderr, L"usage: desktop_probe tree TITLE | selected TITLE | selection TITLE | dde SERVICE TOPIC TEXT | layout TITLE"
                          L" | texts TITLE | click TITLE TEXT\n");
    return 2;
}
