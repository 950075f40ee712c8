#pragma once
// The recent-file list: at most four full paths, most recent first, and how
// the File menu shows them. Plain logic, no window system.

#include <cstddef>
#include <string>
#include <vector>

class RecentFileList {
public:
    // How two paths are compared to find one already listed.
    enum class PathRule {
        Posix,    // same text, or two names of the same existing file
        Windows,  // same text ignoring ASCII letter case
#if defined(_WIN32)
        Native = Windows,
#else
        Native = Posix,
#endif
    };

    static constexpr std::size_t kMaxEntries = 4;
    static constexpr std::size_t kMaxDisplayLength = 30;

    explicit RecentFileList(PathRule rule = PathRule::Native) : rule_(rule) {}

    // Puts `path` first; a path already listed moves there instead of
    // appearing twice; the oldest falls off past four. Empty paths are ignored.
    void Add(const std::string& path);
    // Removes entry `index` (0-based); out of range does nothing.
    void Remove(std::size_t index);
    // Replaces the list with the given entries in order, keeping the rules.
    void Assign(const std::vector<std::string>& newestFirst);

    const std::vector<std::string>& Entries() const { return entries_; }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    // Grows on every change, so a menu can tell when to rebuild itself.
    unsigned Revision() const { return revision_; }

    bool SamePath(const std::string& a, const std::string& b) const;

    // The menu text of entry `index`: "&1 " to "&4 " then the display name.
    std::string MenuText(std::size_t index, const std::string& currentDir) const;

    // The name shown for a path: its file title when it lies in `currentDir`,
    // otherwise the path shortened to `maxLength` with the file name kept
    // whole; "&" doubled for the menu.
    static std::string DisplayName(const std::string& path, const std::string& currentDir,
                                   std::size_t maxLength = kMaxDisplayLength);
    // Shortens a path by replacing leading folders after its root with "...",
    // down to the file name alone when nothing else fits.
    static std::string Abbreviate(const std::string& path, std::size_t maxLength);

private:
    PathRule rule_;
    std::vector<std::string> entries_;
    unsigned revision_ = 0;
};
