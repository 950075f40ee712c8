/*
 * A hex viewer for one entry of a group file, reading it from the file on demand rather than
 * holding it in memory. The free functions format one row, size the offset column and parse what
 * the user types. CHexPager reads the entry's bytes through a small most-recently-used cache of
 * pages, and it never reads past what the group file actually holds. CHexRows is a virtual
 * scrolled window: it paints only the visible rows, fetching each through the pager, and
 * highlights a marked range. CHexViewerFrame owns both, handles Ctrl+G, Ctrl+F, F3 and Escape, and
 * runs a search in steps at idle time; setting searchAt_ to -1 ends a search.
 */
#include "viewers/hex_viewer.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cctype>
#include <functional>

#include "format.h"
#include "framework/modal_dialog.h"

namespace {

// Indexed by a nibble value from 0 to 15 to give its uppercase digit.
constexpr char kHexDigits[] = "0123456789ABCDEF";
// A search reads this much between two events: short enough to keep the
// window answering, long enough to scan a gigabyte in a few seconds.
constexpr std::size_t kSearchStep = 4 * 1024 * 1024;

// These five byte values have no character in Windows-1252, so they are shown as a dot like
// control bytes.
bool Undefined1252(std::uint8_t b) { return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D; }

// Control bytes, DEL and the undefined bytes become "." and ASCII stays itself. Bytes from 0x80 up
// are decoded from Windows-1252 one at a time, so each byte yields exactly one character, which
// the per-cell drawing in OnPaint relies on.
wxString TextOf(std::uint8_t b) {
    if (b < 0x20 || b == 0x7F || Undefined1252(b)) return ".";
    if (b < 0x80) return wxString(static_cast<char>(b));
    return wxString::FromUTF8(quarvo::Windows1252ToUtf8(std::string(1, static_cast<char>(b))));
}

// Column of byte j's hex digits and of its text, in characters.
int HexColumn(int digits, int j) { return digits + 2 + 3 * j + (j >= 8 ? 1 : 0); }
// The layout is the offset digits, two spaces, three characters per byte, and one extra space
// after byte 7. The +2 here is that extra space plus the single space before the text. Example
// with 8 digits: byte 8's hex starts at 8+2+24+1 = 35.
int TextColumn(int digits, int j) { return digits + 2 + 3 * kHexRowBytes + 2 + j; }

// Emits exactly `digits` digits, most significant first, and drops any higher nibbles. For
// example, 0x1A2B with 8 digits gives "00001A2B".
wxString OffsetText(std::int64_t offset, int digits) {
    wxString text;
    for (int i = digits - 1; i >= 0; --i) text += kHexDigits[(offset >> (4 * i)) & 0xF];
    return text;
}

// Works on the view itself, so nothing is copied; an all-space string becomes empty.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Returns -1 for anything that is not a hex digit; every caller treats that as a rejection of the
// whole input.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A small dialog: a text field, and for Find a choice of text or hex bytes.
// Its controls are read after the modal loop.
struct QueryDialog {
    wxDialog dialog;
    wxTextCtrl* field = nullptr;
    wxRadioBox* as = nullptr;

    // With a negative findAs no radio box is made and `as` stays null, as in Go to Offset, so only
    // Find may read it.
    QueryDialog(wxWindow* parent, const wxString& title, const wxString& label, const wxString& value, int findAs)
        : dialog(parent, wxID_ANY, title) {
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(new wxStaticText(&dialog, wxID_ANY, label), wxSizerFlags().Border(wxLEFT | wxRIGHT | wxTOP, 10));
        field = new wxTextCtrl(&dialog, wxID_ANY, value, wxDefaultPosition, wxSize(320, -1));
        sizer->Add(field, wxSizerFlags().Expand().Border(wxALL, 10));
        if (findAs >= 0) {
            const wxString choices[] = {_("Text (Windows-1252)"), _("Hex bytes")};
            as = new wxRadioBox(&dialog, wxID_ANY, _("Find as"), wxDefaultPosition, wxDefaultSize, 2, choices, 1);
            as->SetSelection(findAs);
            sizer->Add(as, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM, 10));
        }
        auto* ok = new wxButton(&dialog, wxID_OK);
        auto* cancel = new wxButton(&dialog, wxID_CANCEL);
        ok->SetDefault();
        sizer->Add(OkCancelButtonRow(ok, cancel), wxSizerFlags().Expand().Border(wxALL, 10));
        dialog.SetSizerAndFit(sizer);
        // The old value is selected so that typing replaces it.
        field->SetFocus();
        field->SelectAll();
    }
};

}  // namespace

// A short last row pads each missing byte with three spaces, so the text column still starts at
// TextColumn. The text part gets only as many characters as there are bytes.
wxString HexRowText(std::int64_t offset, std::span<const std::uint8_t> bytes, int offsetDigits) {
    wxString row = OffsetText(offset, offsetDigits) + "  ";
    for (int j = 0; j < kHexRowBytes; ++j) {
        if (std::size_t(j) < bytes.size()) {
            row += kHexDigits[bytes[std::size_t(j)] >> 4];
            row += kHexDigits[bytes[std::size_t(j)] & 0xF];
            row += ' ';
        } else {
            row += "   ";
        }
        if (j == 7) row += ' ';
    }
    row += ' ';
    for (std::uint8_t b : bytes) row += TextOf(b);
    return row;
}

// Starts at 8 digits and grows until the last offset, size-1, fits, up to 16. Size 0x100000000
// keeps 8 digits, since its last offset is 0xFFFFFFFF; one byte more needs 9. Size 0 gives -1,
// whose shift stays negative, so the result is 8.
int HexOffsetDigits(std::int64_t size) {
    int digits = 8;
    while (digits < 16 && (size - 1) >> (4 * digits) > 0) ++digits;
    return digits;
}

// An optional "0x" or "$" prefix is allowed. At most 15 digits are accepted, so the value stays
// below 2^60 and `value * 16` cannot overflow. For example, " 0x1A2B " gives 6699. The result is
// never negative.
std::optional<std::int64_t> ParseHexOffset(std::string_view text) {
    text = Trim(text);
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    else if (text.starts_with("$")) text.remove_prefix(1);
    if (text.empty() || text.size() > 15) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        const int v = HexValue(c);
        if (v < 0) return std::nullopt;
        value = value * 16 + v;
    }
    return value;
}

// Digits pair into bytes, and whitespace may fall only between pairs. "4D5A" and "4D 5A" both give
// {0x4D, 0x5A}. "4 D", an odd digit at the end, or no digits at all give nothing.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    int high = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (high >= 0) return std::nullopt;  // a lone digit
            continue;
        }
        const int v = HexValue(c);
        if (v < 0) return std::nullopt;
        if (high < 0) {
            high = v;
        } else {
            bytes.push_back(static_cast<std::uint8_t>(high * 16 + v));
            high = -1;
        }
    }
    if (high >= 0 || bytes.empty()) return std::nullopt;
    return bytes;
}

// ---------------------------------------------------------------- pager

CHexPager::CHexPager(quarvo::GroupFile file, quarvo::EntryLocation location)
    : file_(std::move(file)), location_(location) {
    // available_ is the part of the entry the file really holds. For example, offset 1000 and size
    // 500 in a 1200-byte file give 200. A negative offset, an empty entry or an offset at or past
    // the end leaves it as initialised.
    const std::int64_t length = file_.Length();
    if (location_.offset >= 0 && location_.size > 0 && location_.offset < length)
        available_ = std::min<std::int64_t>(location_.size, length - location_.offset);
}

// A hit is spliced to the front, which keeps the list in most-recently-used order and keeps the
// returned reference valid. A miss reads a page sized to what is left of available_, shrinks it to
// what Read returned, and evicts the oldest page once kPagesKept are held. An eviction can
// invalidate an earlier reference, so a caller must use each page before asking for the next.
const std::vector<std::uint8_t>& CHexPager::Page(std::int64_t index) {
    for (auto it = pages_.begin(); it != pages_.end(); ++it)
        if (it->first == index) {
            pages_.splice(pages_.begin(), pages_, it);
            return pages_.front().second;
        }
    const std::int64_t start = index * std::int64_t(kPageBytes);
    std::vector<std::uint8_t> page(std::size_t(std::min<std::int64_t>(std::int64_t(kPageBytes), available_ - start)));
    file_.Seek(location_.offset + start);
    page.resize(file_.Read(page.data(), page.size()));
    if (pages_.size() >= kPagesKept) pages_.pop_back();
    pages_.emplace_front(index, std::move(page));
    return pages_.front().second;
}

// Clamps the request to available_ and returns nothing for an offset outside it. A small read is
// assembled from pages, and the loop stops at a page the file returned short, so the result can be
// shorter than n.
std::vector<std::uint8_t> CHexPager::Read(std::int64_t offset, std::size_t n) {
    std::vector<std::uint8_t> bytes;
    if (offset < 0 || offset >= available_) return bytes;
    n = std::size_t(std::min<std::int64_t>(std::int64_t(n), available_ - offset));
    // Large reads (the search's) go straight to the file, past the pages.
    if (n > kPageBytes) {
        bytes.resize(n);
        file_.Seek(location_.offset + offset);
        bytes.resize(file_.Read(bytes.data(), n));
        return bytes;
    }
    while (bytes.size() < n) {
        const std::int64_t at = offset + std::int64_t(bytes.size());
        const std::vector<std::uint8_t>& page = Page(at / std::int64_t(kPageBytes));
        const std::size_t from = std::size_t(at % std::int64_t(kPageBytes));
        if (from >= page.size()) break;
        const std::size_t take = std::min(n - bytes.size(), page.size() - from);
        bytes.insert(bytes.end(), page.begin() + std::ptrdiff_t(from), page.begin() + std::ptrdiff_t(from + take));
    }
    return bytes;
}

// Counts capacity, not size, so the total is the memory the pages actually hold.
std::size_t CHexPager::CachedBytes() const {
    std::size_t total = 0;
    for (const auto& page : pages_) total += page.second.capacity();
    return total;
}

// ---------------------------------------------------------------- rows

CHexRows::CHexRows(CHexViewerFrame* frame, CHexPager& pager, int offsetDigits)
    : wxVScrolledWindow(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS),
      frame_(frame), pager_(pager), offsetDigits_(offsetDigits) {
    SetFont(wxFont(wxFontInfo(10).Family(wxFONTFAMILY_TELETYPE)));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Every column is a multiple of the width of "0" in the fixed-pitch font. The max(1) keeps
    // widths and heights non-zero.
    const wxSize cell = GetTextExtent("0");
    charWidth_ = std::max(1, cell.x);
    lineHeight_ = std::max(1, cell.y + 2);
    // Rounded up, so a partial last row still gets a row of its own.
    SetRowCount(std::size_t((pager_.Available() + kHexRowBytes - 1) / kHexRowBytes));
    // Wide enough for the whole text column plus two characters, and at least four rows high.
    SetMinSize(wxSize(charWidth_ * (TextColumn(offsetDigits_, kHexRowBytes) + 2), lineHeight_ * 4));
    Bind(wxEVT_PAINT, &CHexRows::OnPaint, this);
    Bind(wxEVT_KEY_DOWN, &CHexRows::OnKey, this);
}

wxString CHexRows::RowText(std::size_t row) {
    const std::int64_t offset = std::int64_t(row) * kHexRowBytes;
    const std::vector<std::uint8_t> bytes = pager_.Read(offset, kHexRowBytes);
    return HexRowText(offset, bytes, offsetDigits_);
}

// Scrolls only when the marked row is outside the visible rows or on the last one, which may be
// cut off. It then places the row two rows below the top so that some context shows above it.
void CHexRows::Mark(std::int64_t offset, std::int64_t length) {
    markOffset_ = offset;
    markLength_ = length;
    const std::size_t row = std::size_t(offset / kHexRowBytes);
    if (row < GetVisibleRowsBegin() || row >= GetVisibleRowsEnd() - (GetVisibleRowsEnd() > 0 ? 1 : 0))
        ScrollToRow(row > 2 ? row - 2 : 0);
    Refresh();
}

void CHexRows::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetFont(GetFont());
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxColour offsetColour = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    // A tint of the selection colour, light enough for the text over it.
    const wxColour high = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT), back = GetBackgroundColour();
    // One part highlight to two parts background.
    const auto mix = [](int a, int b) { return static_cast<unsigned char>((a + 2 * b) / 3); };
    const wxColour markBack(mix(high.Red(), back.Red()), mix(high.Green(), back.Green()), mix(high.Blue(), back.Blue()));
    const std::size_t first = GetVisibleRowsBegin(), last = GetVisibleRowsEnd();
    for (std::size_t row = first; row < last; ++row) {
        // y is measured from the first visible row, since the window has already scrolled the rows
        // into place.
        const wxCoord y = wxCoord(row - first) * lineHeight_;
        const std::int64_t offset = std::int64_t(row) * kHexRowBytes;
        // The marked bytes: a band behind their hex digits and their text.
        for (int j = 0; j < kHexRowBytes; ++j) {
            const std::int64_t at = offset + j;
            // A byte is marked when it lies in [markOffset_, markOffset_ + markLength_); a
            // negative markOffset_ means nothing is marked.
            if (markOffset_ < 0 || at < markOffset_ || at >= markOffset_ + markLength_) continue;
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(markBack));
            dc.DrawRectangle(2 + charWidth_ * HexColumn(offsetDigits_, j), y, charWidth_ * 2, lineHeight_);
            dc.DrawRectangle(2 + charWidth_ * TextColumn(offsetDigits_, j), y, charWidth_, lineHeight_);
        }
        const std::vector<std::uint8_t> bytes = pager_.Read(offset, kHexRowBytes);
        const wxString line = HexRowText(offset, bytes, offsetDigits_);
        const std::size_t textStart = std::size_t(TextColumn(offsetDigits_, 0));
        dc.SetTextForeground(offsetColour);
        // The offset is drawn in grey text, then the hex part in the normal colour, then each text
        // character at its own computed cell.
        dc.DrawText(line.Left(std::size_t(offsetDigits_)), 2, y + 1);
        dc.SetTextForeground(text);
        dc.DrawText(line.Mid(std::size_t(offsetDigits_), textStart - std::size_t(offsetDigits_)),
                    2 + charWidth_ * offsetDigits_, y + 1);
        // Each character in its own cell: a glyph from a fallback font, wider
        // or narrower than the others, must not shift the ones after it.
        for (std::size_t j = 0; j < bytes.size(); ++j)
            dc.DrawText(line.Mid(textStart + j, 1), 2 + charWidth_ * TextColumn(offsetDigits_, int(j)), y + 1);
    }
}

void CHexRows::OnKey(wxKeyEvent& event) {
    const std::size_t rows = GetRowCount();
    if (rows == 0) return event.Skip();
    const std::size_t top = GetVisibleRowsBegin();
    // A page is the visible rows less one, so one line stays in view after paging. It is at least
    // 1.
    const std::size_t page = std::max<std::size_t>(1, GetVisibleRowsEnd() - top - 1);
    switch (event.GetKeyCode()) {
    case WXK_UP: ScrollToRow(top > 0 ? top - 1 : 0); break;
    case WXK_DOWN: ScrollToRow(std::min(rows - 1, top + 1)); break;
    case WXK_PAGEUP: ScrollToRow(top > page ? top - page : 0); break;
    case WXK_PAGEDOWN: ScrollToRow(std::min(rows - 1, top + page)); break;
    case WXK_HOME: ScrollToRow(0); break;
    case WXK_END: ScrollToRow(rows - 1); break;
    // Keys not handled here go on to the default handling.
    default: event.Skip(); return;
    }
}

// ---------------------------------------------------------------- frame

CHexViewerFrame::CHexViewerFrame(wxWindow* owner, const wxString& displayName, quarvo::GroupFile file,
                                 quarvo::EntryLocation location)
    : CViewerFrame(owner, displayName, wxSize(720, 520)),
      pager_(std::make_unique<CHexPager>(std::move(file), location)) {
    status_ = CreateStatusBar();
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    const std::int64_t size = std::max<std::int64_t>(location.size, 0);
    // The note appears only when the group file ends before the entry's directory size does.
    if (pager_->Available() < size) {
        note_ = new wxStaticText(this, wxID_ANY,
                                 wxString::Format(_("The group file holds %s of the entry's %s bytes: those are shown."),
                                                  quarvo::FormatWithCommas(pager_->Available()),
                                                  quarvo::FormatWithCommas(size)));
        sizer->Add(note_, wxSizerFlags().Border(wxALL, 6));
    }
    // The offset width comes from the directory's size, not from the bytes available, so a
    // truncated entry shows the same width as a whole one.
    rows_ = new CHexRows(this, *pager_, HexOffsetDigits(size));
    sizer->Add(rows_, wxSizerFlags(1).Expand());
    SetSizer(sizer);
    Bind(wxEVT_CHAR_HOOK, &CHexViewerFrame::OnCharHook, this);
    Bind(wxEVT_IDLE, &CHexViewerFrame::OnIdle, this);
    ShowPosition();
    rows_->SetFocus();
}

CHexViewerFrame::~CHexViewerFrame() = default;

void CHexViewerFrame::ShowPosition() {
    status_->SetStatusText(wxString::Format(_("%s bytes. Ctrl+G: go to offset; Ctrl+F: find; F3: find again."),
                                            quarvo::FormatWithCommas(pager_->Available())));
}

void CHexViewerFrame::OnCharHook(wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (event.GetModifiers() == wxMOD_CONTROL && (key == 'G' || key == 'F')) {
        // CallAfter opens the modal dialog only after this key handler has returned.
        CallAfter([this, key] { key == 'G' ? AskGoTo() : AskFind(); });
        return;
    }
    if (event.GetModifiers() == wxMOD_NONE && key == WXK_F3) {
        FindNext();
        return;
    }
    // Escape stops a search first; the next one closes the window.
    if (event.GetModifiers() == wxMOD_NONE && key == WXK_ESCAPE && Searching()) {
        searchAt_ = -1;
        status_->SetStatusText(_("Search stopped."));
        return;
    }
    event.Skip();
}

void CHexViewerFrame::AskGoTo() {
    // The field is pre-filled with the offset of the top visible row.
    QueryDialog query(this, _("Go to Offset"), _("Offset in the entry (hexadecimal, as shown):"),
                      wxString::Format("%llX", static_cast<unsigned long long>(std::max<std::int64_t>(rows_->TopOffset(), 0))), -1);
    if (query.dialog.ShowModal() != wxID_OK) return;
    const std::optional<std::int64_t> offset = ParseHexOffset(query.field->GetValue().utf8_string());
    if (!offset) {
        status_->SetStatusText(_("Not an offset: type it in hexadecimal, such as 1A2B."));
        return;
    }
    if (!GoTo(*offset))
        status_->SetStatusText(wxString::Format(_("Offset %llX is past the end of the entry."),
                                                static_cast<unsigned long long>(*offset)));
}

// Marks one byte and scrolls to it; an offset outside the available bytes changes nothing.
bool CHexViewerFrame::GoTo(std::int64_t offset) {
    if (offset < 0 || offset >= pager_->Available()) return false;
    rows_->Mark(offset, 1);
    status_->SetStatusText(wxString::Format(_("Offset %llX"), static_cast<unsigned long long>(offset)));
    return true;
}

void CHexViewerFrame::AskFind() {
    QueryDialog query(this, _("Find"), _("Find what:"), lastFind_, lastFindAs_);
    if (query.dialog.ShowModal() != wxID_OK) return;
    lastFind_ = query.field->GetValue();
    lastFindAs_ = query.as->GetSelection();
    std::vector<std::uint8_t> pattern;
    if (lastFindAs_ == 1) {
        const auto bytes = ParseHexBytes(lastFind_.utf8_string());
        if (!bytes) {
            status_->SetStatusText(_("Not hex bytes: type pairs of hex digits, such as 4D 5A."));
            return;
        }
        pattern = *bytes;
    } else {
        // Text is searched for as its Windows-1252 bytes, the same encoding the text column shows.
        // An empty pattern starts no search.
        const std::string text = quarvo::Utf8ToWindows1252(lastFind_.utf8_string());
        pattern.assign(text.begin(), text.end());
    }
    if (pattern.empty()) return;
    Find(std::move(pattern));
}

void CHexViewerFrame::Find(std::vector<std::uint8_t> pattern) {
    pattern_ = std::move(pattern);
    // The search starts one byte after the current mark, so F3 moves past the last match instead
    // of finding it again. With nothing marked it starts at the top of the view.
    searchFrom_ = rows_->MarkOffset() >= 0 ? rows_->MarkOffset() + 1 : rows_->TopOffset();
    searchAt_ = searchFrom_;
    status_->SetStatusText(_("Searching..."));
    // The steps run at idle time; wake the loop for the first one.
    wxWakeUpIdle();
}

void CHexViewerFrame::FindNext() {
    if (pattern_.empty()) {
        CallAfter([this] { AskFind(); });
        return;
    }
    Find(pattern_);
}

// Runs one step per idle event, and RequestMore keeps idle events coming until the search ends.
void CHexViewerFrame::OnIdle(wxIdleEvent& event) {
    event.Skip();
    if (!Searching()) return;
    SearchStep();
    if (Searching()) event.RequestMore();
}

void CHexViewerFrame::SearchStep() {
    const std::int64_t end = pager_->Available();
    // When the pattern no longer fits before the end, the search stops and reports that nothing
    // was found after the offset where it started.
    if (searchAt_ + std::int64_t(pattern_.size()) > end) {
        searchAt_ = -1;
        status_->SetStatusText(wxString::Format(_("Not found after offset %llX."),
                                                static_cast<unsigned long long>(searchFrom_)));
        return;
    }
    // Each step overlaps the next by the pattern's length less one, so that a
    // match across the seam is found.
    const std::vector<std::uint8_t> chunk = pager_->Read(searchAt_, kSearchStep + pattern_.size() - 1);
    const auto found = std::search(chunk.begin(), chunk.end(),
                                   std::boyer_moore_horspool_searcher(pattern_.begin(), pattern_.end()));
    if (found != chunk.end()) {
        const std::int64_t at = searchAt_ + (found - chunk.begin());
        searchAt_ = -1;
        rows_->Mark(at, std::int64_t(pattern_.size()));
        status_->SetStatusText(wxString::Format(_("Found at offset %llX."), static_cast<unsigned long long>(at)));
        return;
    }
    // The next step moves forward by exactly kSearchStep, and the bytes it re-reads are only the
    // overlap.
    searchAt_ += std::int64_t(kSearchStep);
    // Measures progress from where the search began. For example, starting at 0 of 100 MiB with 4
    // MiB steps, the first step reports 4%. It is capped at 99 until the search ends, and max(1,
    // ...) keeps the divisor non-zero.
    const int percent = int((searchAt_ - searchFrom_) * 100 / std::max<std::int64_t>(1, end - searchFrom_));
    status_->SetStatusText(wxString::Format(_("Searching... %d%%"), std::min(percent, 99)));
}
