#pragma once
// The hex viewer, for entries without a viewer of their own: offset, 16 bytes
// in hex and as Windows-1252 text a row. It reads the entry from the group
// file in pages as rows come into view, so an entry of any size opens at once
// in little memory; Go to offset (Ctrl+G) and Find bytes or text (Ctrl+F, F3
// again) search forward in steps between events, never freezing the window.

#include <wx/string.h>
#include <wx/vscroll.h>

#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "file_layer.h"
#include "group_entry.h"
#include "viewers/viewer_frame.h"

class wxStatusBar;
class wxStaticText;

inline constexpr int kHexRowBytes = 16;

// One row as shown: the offset in hex (at least eight digits), the bytes in
// hex in two groups of eight, and the bytes as Windows-1252 text, with "."
// for control characters and codes that Windows-1252 leaves undefined.
wxString HexRowText(std::int64_t offset, std::span<const std::uint8_t> bytes, int offsetDigits);
// The digits the offsets of an entry of `size` bytes need: 8 or more.
int HexOffsetDigits(std::int64_t size);
// An offset as typed for Go to: hexadecimal as shown, "0x" or "$" before it
// allowed, spaces around it ignored.
std::optional<std::int64_t> ParseHexOffset(std::string_view text);
// Bytes as typed for Find: pairs of hex digits, with or without spaces.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text);

// The entry's bytes, a page at a time, from a handle of its own on the group
// file; a few pages are kept.
class CHexPager {
public:
    CHexPager(quarvo::GroupFile file, quarvo::EntryLocation location);
    // The bytes of the entry the group file holds (fewer than its size when
    // the file ends inside it).
    std::int64_t Available() const { return available_; }
    // Up to n bytes from offset, as many as are available.
    std::vector<std::uint8_t> Read(std::int64_t offset, std::size_t n);
    // Bytes held in memory now, for the tests of its frugality.
    std::size_t CachedBytes() const;

    static constexpr std::size_t kPageBytes = 64 * 1024;
    static constexpr std::size_t kPagesKept = 16;

private:
    const std::vector<std::uint8_t>& Page(std::int64_t index);

    quarvo::GroupFile file_;
    quarvo::EntryLocation location_;
    std::int64_t available_ = 0;
    std::list<std::pair<std::int64_t, std::vector<std::uint8_t>>> pages_;  // most recent first
};

class CHexViewerFrame;

// The rows, drawn as they come into view.
class CHexRows : public wxVScrolledWindow {
public:
    CHexRows(CHexViewerFrame* frame, CHexPager& pager, int offsetDigits);
    // The first row shown.
    std::int64_t TopOffset() const { return std::int64_t(GetVisibleRowsBegin()) * kHexRowBytes; }
    // Marks [offset, offset + length) and scrolls it into view.
    void Mark(std::int64_t offset, std::int64_t length);
    std::int64_t MarkOffset() const { return markOffset_; }
    std::int64_t MarkLength() const { return markLength_; }
    // The row's text as drawn.
    wxString RowText(std::size_t row);

private:
    wxCoord OnGetRowHeight(size_t) const override { return lineHeight_; }
    void OnPaint(wxPaintEvent& event);
    void OnKey(wxKeyEvent& event);

    CHexViewerFrame* frame_;
    CHexPager& pager_;
    int offsetDigits_;
    wxCoord lineHeight_ = 16;
    wxCoord charWidth_ = 8;
    std::int64_t markOffset_ = -1;
    std::int64_t markLength_ = 0;
};

class CHexViewerFrame : public CViewerFrame {
public:
    // file: a handle of the viewer's own on the group file.
    CHexViewerFrame(wxWindow* owner, const wxString& displayName, quarvo::GroupFile file,
                    quarvo::EntryLocation location);
    ~CHexViewerFrame() override;

    CHexRows* Rows() const { return rows_; }
    CHexPager& Pager() { return *pager_; }
    // The note when the group file ends inside the entry, else nullptr.
    wxStaticText* Note() const { return note_; }

    // Ctrl+G and Ctrl+F: ask, then go or search.
    void AskGoTo();
    void AskFind();
    // Goes to an offset: false when it is past the end.
    bool GoTo(std::int64_t offset);
    // Starts a search forward from after the mark (or the top row), in steps
    // run between events; F3 repeats it.
    void Find(std::vector<std::uint8_t> pattern);
    void FindNext();
    bool Searching() const { return searchAt_ >= 0; }

private:
    void OnIdle(wxIdleEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void SearchStep();
    void ShowPosition();

    std::unique_ptr<CHexPager> pager_;
    CHexRows* rows_ = nullptr;
    wxStaticText* note_ = nullptr;
    wxStatusBar* status_ = nullptr;
    std::vector<std::uint8_t> pattern_;
    std::int64_t searchAt_ = -1;     // where the next step reads; -1: no search
    std::int64_t searchFrom_ = 0;
    wxString lastFind_;
    int lastFindAs_ = 0;             // 0 text, 1 hex bytes
};
