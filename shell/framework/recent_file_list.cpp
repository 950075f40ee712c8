/*
 * Keeps up to four recent paths, newest first, and builds their menu labels. Add, Remove and
 * Assign each raise revision_. Add is the one place that removes a duplicate and trims the list to
 * kMaxEntries, and Assign replays entries through it oldest first. The label functions are static
 * and work on plain strings. A path in the current directory shows its file name and any other is
 * abbreviated, with ampersands doubled so the menu does not read them as mnemonics.
 */
#include "framework/recent_file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "name_order.h"

namespace {

bool IsSeparator(char c) {
#if defined(_WIN32)
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

// Length of the root part: "/" on POSIX, "C:\" or "\\server\share\" on Windows.
std::size_t RootLength(const std::string& path) {
#if defined(_WIN32)
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        // For a UNC path the root runs through the separator after the share: "\\server\share\x"
        // gives 15. Without a second separator, the whole path is root.
        std::size_t seps = 0, i = 2;
        for (; i < path.size(); ++i)
            if (IsSeparator(path[i]) && ++seps == 2) return i + 1;
        return path.size();
    }
    // "C:\" gives 3; "C:" followed directly by a name gives 2.
    if (path.size() >= 2 && path[1] == ':') return path.size() >= 3 && IsSeparator(path[2]) ? 3 : 2;
#endif
    return !path.empty() && IsSeparator(path[0]) ? 1 : 0;
}

std::size_t NameStart(const std::string& path) {
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1])) return i;
    return 0;
}

// Paths are UTF-8; the display limit counts characters, not bytes.
std::size_t CharCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string DoubleAmpersands(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&') out += '&';
    }
    return out;
}

std::string TrimSeparators(std::string dir) {
    while (dir.size() > RootLength(dir) && IsSeparator(dir.back())) dir.pop_back();
    return dir;
}

}  // namespace

bool RecentFileList::SamePath(const std::string& a, const std::string& b) const {
    // The Windows rule compares text only; the Posix rule also asks the file system, and a missing
    // file or any error counts as a different path.
    if (rule_ == PathRule::Windows) return quarvo::EqualIgnoringAsciiCase(a, b);
    if (a == b) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
}

void RecentFileList::Add(const std::string& path) {
    if (path.empty()) return;
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const std::string& e) { return SamePath(e, path); });
    if (it != entries_.end()) entries_.erase(it);
    entries_.insert(entries_.begin(), path);
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
    ++revision_;
}

void RecentFileList::Remove(std::size_t index) {
    if (index >= entries_.size()) return;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
    ++revision_;
}

void RecentFileList::Assign(const std::vector<std::string>& newestFirst) {
    entries_.clear();
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) Add(*it);
    // Raised again even when newestFirst is empty, so clearing the list is seen too.
    ++revision_;
}

std::string RecentFileList::Abbreviate(const std::string& path, std::size_t maxLength) {
    // Example with maxLength 20: "/aa/bbbb/cc/report.txt" has 22 characters. Cutting at "/bbbb"
    // gives 23 characters, still too long; cutting at "/cc" gives "/.../cc/report.txt" with 18,
    // which is returned.
    if (CharCount(path) <= maxLength) return path;
    const std::size_t root = RootLength(path);
    const std::size_t nameAt = NameStart(path);
    const std::string name = path.substr(nameAt);
    // With no folder between the root and the name, the name comes back alone, even when it is too
    // long.
    if (nameAt <= root) return name;
    // Drop folders from the front, one at a time, after "<root>...".
    const std::string prefix = path.substr(0, root) + "...";
    for (std::size_t i = root; i < nameAt; ++i) {
        if (!IsSeparator(path[i])) continue;
        const std::string candidate = prefix + path.substr(i);
        if (CharCount(candidate) <= maxLength) return candidate;
    }
    return name;
}

std::string RecentFileList::DisplayName(const std::string& path, const std::string& currentDir,
                                        std::size_t maxLength) {
    const std::size_t nameAt = NameStart(path);
    const std::string dir = TrimSeparators(path.substr(0, nameAt));
    const std::string here = TrimSeparators(currentDir);
#if defined(_WIN32)
    // The directory match ignores ASCII case here, as SamePath does on Windows.
    const bool inCurrentDir = !here.empty() && quarvo::EqualIgnoringAsciiCase(dir, here);
#else
    const bool inCurrentDir = !here.empty() && dir == here;
#endif
    // The file title is the file name on the platforms we target; it stays whole.
    const std::string shown = inCurrentDir ? path.substr(nameAt) : Abbreviate(path, maxLength);
    return DoubleAmpersands(shown);
}

std::string RecentFileList::MenuText(std::size_t index, const std::string& currentDir) const {
    if (index >= entries_.size()) return std::string();
    // "&" before the number makes the digit the item's menu mnemonic.
    return "&" + std::to_string(index + 1) + " " + DisplayName(entries_[index], currentDir);
}
