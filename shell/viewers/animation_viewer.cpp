/*
 * Plays an animation entry in a viewer window. The constructor reads the file through the decoder,
 * builds the summary text, the picture and a row of Play, Back, Forward, slider and frame label,
 * and starts a worker thread. The window asks for frames through Request, which sets asked_ for
 * itself and wanted_ under mutex_ for the thread. Decode seeks to the wish and posts the picture
 * and notes back with CallAfter to Arrived, which keeps only the frame asked last. The timer asks
 * for the next frame only once the last one arrived, and the destructor ends the thread before any
 * member goes.
 */
#include "viewers/animation_viewer.h"

#include "translation.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstring>

#include "format.h"
#include "viewers/save_png.h"

namespace {

// Played at this rate when the file gives none; faster rates are capped,
// as no screen shows them.
constexpr int kDefaultRate = 10;
constexpr int kHighestRate = 100;
// Problems listed on the window at most; the count says how many more.
constexpr std::size_t kNotesListed = 3;

wxString Commas(std::int64_t value) { return wxString::FromUTF8(quarvo::FormatWithCommas(value)); }

wxString ProblemText(quarvo::AnimationProblem problem) {
    return TranslatedText(quarvo::AnimationProblemText(problem));
}

wxString NoteLine(const quarvo::AnimationNote& note) {
    // A negative record marks a note tied to no record, and the line names none.
    if (note.record < 0)
        return wxString::Format(_("Damaged animation: %s. Shown is what could be read."), ProblemText(note.problem));
    return wxString::Format(_("Damaged animation, record %s: %s. Shown is what could be read."),
                            Commas(note.record), ProblemText(note.problem));
}

}  // namespace

// The frame on screen, drawn as large as the window allows with its shape
// kept, each pixel a block (no smoothing), black around it.
class CAnimationPicture : public wxWindow {
public:
    explicit CAnimationPicture(wxWindow* parent)
        : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(quarvo::kAnimationWidth, quarvo::kAnimationHeight),
                   wxFULL_REPAINT_ON_RESIZE) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        // The window may shrink to half the animation's size; OnPaint scales the frame to whatever
        // it gets.
        SetMinSize(wxSize(quarvo::kAnimationWidth / 2, quarvo::kAnimationHeight / 2));
        Bind(wxEVT_PAINT, &CAnimationPicture::OnPaint, this);
    }

    void SetFrame(const std::vector<std::uint8_t>& indices, const quarvo::Palette& palette) {
        // Each index is turned into RGB with the palette and copied into a fresh image without
        // alpha.
        const std::vector<std::uint8_t> rgb = quarvo::AnimationFrameToRgb(indices, palette);
        image_.Create(quarvo::kAnimationWidth, quarvo::kAnimationHeight, false);
        std::memcpy(image_.GetData(), rgb.data(), rgb.size());
        // Dropping the cached bitmap makes the next paint scale the new frame; Refresh(false)
        // repaints without erasing, as the paint fills black itself.
        scaled_ = wxBitmap();
        Refresh(false);
    }
    const wxImage& Image() const { return image_; }

private:
    void OnPaint(wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(this);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        // Before the first frame arrives only black is drawn.
        if (!image_.IsOk()) return;
        const wxRect at = AnimationPictureRect(GetClientSize());
        if (at.width <= 0 || at.height <= 0) return;
        // The scaled bitmap is cached, so it is rebuilt only for a new frame or a new size, not on
        // each repaint.
        if (!scaled_.IsOk() || scaled_.GetSize() != at.GetSize())
            scaled_ = wxBitmap(image_.Scale(at.width, at.height, wxIMAGE_QUALITY_NORMAL));
        dc.DrawBitmap(scaled_, at.GetPosition());
    }

    wxImage image_;
    wxBitmap scaled_;
};

struct CAnimationViewerFrame::Delivery {
    std::vector<std::uint8_t> picture;
    std::vector<quarvo::AnimationNote> notes;
};

// One folder shared by every animation window's Save dialog for the process's run.
wxString& AnimationPngFolder() {
    static wxString folder;
    return folder;
}

wxRect AnimationPictureRect(wxSize client) {
    // Negative sizes count as 0, and 64 bits keep the cross products from overflowing.
    const std::int64_t w = std::max(client.x, 0), h = std::max(client.y, 0);
    wxSize size;
    // Comparing w*H with h*W compares the ratios without division: for a picture of ratio 2:1 in a
    // 500x100 client, 500 > 200, so the height rules and the picture is 200x100 at (150, 0).
    if (w * quarvo::kAnimationHeight > h * quarvo::kAnimationWidth)
        size = wxSize(static_cast<int>(h * quarvo::kAnimationWidth / quarvo::kAnimationHeight), static_cast<int>(h));
    else
        size = wxSize(static_cast<int>(w), static_cast<int>(w * quarvo::kAnimationHeight / quarvo::kAnimationWidth));
    return wxRect(wxPoint((client.x - size.x) / 2, (client.y - size.y) / 2), size);
}

wxString AnimationFrameLabel(std::int64_t shown, std::int64_t count) {
    // The label counts from 1: frame index 0 of 12 shows "frame 1 / 12".
    return wxString::Format(_("frame %s / %s"), Commas(shown + 1), Commas(count));
}

CAnimationViewerFrame::CAnimationViewerFrame(wxWindow* owner, ViewedEntry entry)
    : CViewerFrame(owner, entry.displayName, wxSize(720, 560)), timer_(this) {
    // The menu item is enabled only once a frame has arrived.
    AddSaveMenu(_("Save Frame as &PNG...\tCtrl+S"), [this] { SaveShownFrame(); }, [this] { return delivered_ != nullptr; });

    decoder_ = std::make_unique<quarvo::AnimationDecoder>(std::move(entry.bytes));
    file_ = decoder_->File();
    file_.recordStarts.clear();  // the decoder's copy is the one used
    palette_ = file_.palette;
    frames_ = decoder_->FrameCount();
    const int rate = file_.header.framesPerSecond;
    // A rate of 0 plays at 10 frames a second, a 100 ms interval; 250 is capped to 100, giving 10
    // ms; 24 gives 1000 / 24 = 41 ms, the integer division dropping the rest.
    const int played = rate == 0 ? kDefaultRate : std::min(int{rate}, kHighestRate);
    interval_ = 1000 / played;

    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    panel_ = panel;
    auto* outer = new wxBoxSizer(wxVERTICAL);
    if (file_.readable) {
        summary_ = wxString::Format(_("%d x %d, %s."), int{file_.header.width}, int{file_.header.height},
                                    wxString::Format(wxPLURAL("%s frame", "%s frames", frames_), Commas(frames_)));
        if (rate == 0)
            summary_ += " " + wxString::Format(_("The file gives no frame rate: played at %d frames a second."), played);
        else if (rate > kHighestRate)
            summary_ += " " + wxString::Format(_("%d frames a second, played at %d."), rate, played);
        else
            summary_ += " " + wxString::Format(wxPLURAL("%d frame a second.", "%d frames a second.", rate), rate);
    } else {
        // The reason is the first note's problem, or NotAnimation when the file gave no note.
        summary_ = wxString::Format(_("This entry cannot be shown as an animation: %s."),
                                    ProblemText(file_.notes.empty() ? quarvo::AnimationProblem::NotAnimation
                                                                    : file_.notes.front().problem));
    }
    notes_ = new wxStaticText(panel, wxID_ANY, summary_);
    outer->Add(notes_, wxSizerFlags().Border(wxALL, 6));
    // Notes are listed under a readable file's summary; an unreadable one shows only its reason.
    if (file_.readable) ShowNotes(file_.notes);

    if (file_.readable) {
        picture_ = new CAnimationPicture(panel);
        outer->Add(picture_, wxSizerFlags(1).Expand());
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        play_ = new wxButton(panel, wxID_ANY, _("&Play"));
        // As wide as its wider label, so that nothing moves when it changes.
        play_->SetLabel(_("&Pause"));
        const wxSize pauseSize = play_->GetBestSize();
        play_->SetLabel(_("&Play"));
        play_->SetMinSize(wxSize(std::max(pauseSize.x, play_->GetBestSize().x), -1));
        back_ = new wxButton(panel, wxID_ANY, _("&Back"));
        forward_ = new wxButton(panel, wxID_ANY, _("&Forward"));
        // The slider counts from 1, and its maximum is at least 1 so that a file without frames
        // still gets a valid range.
        slider_ = new wxSlider(panel, wxID_ANY, 1, 1, static_cast<int>(std::max<std::int64_t>(frames_, 1)));
        label_ = new wxStaticText(panel, wxID_ANY, wxEmptyString);
        // Room for the longest label, so that the row never shifts.
        label_->SetMinSize(label_->GetTextExtent(AnimationFrameLabel(frames_ - 1, frames_) + "0"));
        label_->SetLabel(AnimationFrameLabel(0, frames_));
        row->Add(play_, wxSizerFlags().CentreVertical());
        row->Add(back_, wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
        row->Add(forward_, wxSizerFlags().CentreVertical().Border(wxLEFT, 6));
        row->Add(slider_, wxSizerFlags(1).CentreVertical().Border(wxLEFT | wxRIGHT, 6));
        row->Add(label_, wxSizerFlags().CentreVertical());
        outer->Add(row, wxSizerFlags().Expand().Border(wxALL, 6));
        // With no frames every control is disabled, and OnKey passes keys on too.
        const bool any = frames_ > 0;
        for (wxWindow* control : {static_cast<wxWindow*>(play_), static_cast<wxWindow*>(back_),
                                  static_cast<wxWindow*>(forward_), static_cast<wxWindow*>(slider_)})
            control->Enable(any);

        play_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TogglePlay(); });
        back_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Step(-1); });
        forward_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Step(1); });
        // The slider is 1-based, frames 0-based.
        slider_->Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) { GoTo(e.GetInt() - 1); });
    }
    panel->SetSizer(outer);

    Bind(wxEVT_TIMER, &CAnimationViewerFrame::OnTick, this, timer_.GetId());
    Bind(wxEVT_CHAR_HOOK, &CAnimationViewerFrame::OnKey, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& e) {
        // Stopped at close, so no tick arrives while the window goes; Skip lets the close go on.
        timer_.Stop();
        e.Skip();
    });

    if (frames_ > 0) {
        // The thread starts before the first wish; the notify or the wait's predicate catches it
        // either way, so frame 0 is shown even if it was asked before the thread waits. A single
        // frame is shown without the timer.
        worker_ = std::thread([this] { Decode(); });
        Request(0);
        if (frames_ > 1) Play(true);
        play_->SetFocus();
    }
}

CAnimationViewerFrame::~CAnimationViewerFrame() {
    // The timer stops first, then stop_ is set under the lock and the thread is woken and joined,
    // so no member is destroyed while Decode still runs.
    timer_.Stop();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

// The thread: decodes the frame wanted last and hands it over; a newer wish
// cuts a long seek short. It touches nothing of the window.
void CAnimationViewerFrame::Decode() {
    // -1 matches no frame, so the first wish, frame 0, is taken.
    std::int64_t done = -1;
    for (;;) {
        std::int64_t target;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || wanted_ != done; });
            if (stop_) return;
            target = wanted_;
        }
        // Seek goes on while the predicate holds, so stop or a newer wish ends it early and the
        // loop takes the new wish.
        const bool reached = decoder_->Seek(target, [&] { return !stop_ && wanted_ == target; });
        if (!reached) {
            // With the wish unchanged the frame cannot be reached; marking it done keeps the wait
            // from retrying it at once.
            if (!stop_ && wanted_ == target) done = target;  // cannot be reached: do not try again
            continue;
        }
        done = target;
        auto delivery = std::make_shared<Delivery>();
        // Taken now, before the decoder moves to another frame; the shared delivery lives on until
        // Arrived runs on the window's thread.
        delivery->picture = decoder_->Picture();
        delivery->notes = decoder_->Notes();
        CallAfter([this, target, delivery] { Arrived(target, delivery); });
    }
}

void CAnimationViewerFrame::Request(std::int64_t frame) {
    // asked_ belongs to the window's thread; wanted_ is what the worker reads, under mutex_.
    asked_ = frame;
    {
        std::lock_guard lock(mutex_);
        wanted_ = frame;
    }
    wake_.notify_one();
}

void CAnimationViewerFrame::Arrived(std::int64_t frame, std::shared_ptr<const Delivery> delivery) {
    if (frame != asked_) return;  // overtaken by a newer wish
    delivered_ = std::move(delivery);
    shown_ = frame;
    picture_->SetFrame(delivered_->picture, palette_);
    slider_->SetValue(static_cast<int>(frame + 1));
    label_->SetLabel(AnimationFrameLabel(frame, frames_));
    // Notes are relisted only when their count differs from what is shown.
    if (delivered_->notes.size() != notesShown_) ShowNotes(delivered_->notes);
}

void CAnimationViewerFrame::ShowNotes(const std::vector<quarvo::AnimationNote>& notes) {
    notesShown_ = notes.size();
    wxString text = summary_;
    // At most three are listed: with 5 notes, 3 lines follow the summary, then "2 more problems."
    for (std::size_t i = 0; i < std::min(notes.size(), kNotesListed); ++i) text += "\n" + NoteLine(notes[i]);
    if (notes.size() > kNotesListed) {
        const auto more = static_cast<std::int64_t>(notes.size() - kNotesListed);
        text += "\n" + wxString::Format(wxPLURAL("%s more problem.", "%s more problems.", more), Commas(more));
    }
    // An unchanged text skips both the relabel and the relayout, which a change of height needs.
    if (notes_->GetLabel() == text) return;
    notes_->SetLabel(text);
    panel_->Layout();
}

void CAnimationViewerFrame::OnTick(wxTimerEvent&) {
    // The next frame is asked for once the last one is on screen, so a slow
    // machine drops to its own pace instead of piling up wishes.
    if (shown_ == asked_ && frames_ > 0) Request((asked_ + 1) % frames_);
}

void CAnimationViewerFrame::OnKey(wxKeyEvent& event) {
    // Modified keys such as Ctrl+S, and all keys in a window without frames, go on to the default
    // handling.
    if (event.GetModifiers() != wxMOD_NONE || frames_ == 0) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_SPACE: TogglePlay(); return;
    case WXK_LEFT: Step(-1); return;
    case WXK_RIGHT: Step(1); return;
    case WXK_HOME: GoTo(0); return;
    case WXK_END: GoTo(frames_ - 1); return;
    default: event.Skip();
    }
}

void CAnimationViewerFrame::TogglePlay() { Play(!Playing()); }

void CAnimationViewerFrame::Play(bool on) {
    // With one frame or none the timer never starts, and the label then reads Play.
    if (on && frames_ > 1) timer_.Start(interval_);
    else timer_.Stop();
    if (play_) play_->SetLabel(Playing() ? _("&Pause") : _("&Play"));
}

void CAnimationViewerFrame::Step(std::int64_t by) {
    if (frames_ == 0) return;
    Play(false);
    // Wraps both ways, since C++ % keeps the sign: asked_ 0, by -1 and 5 frames give (-1 + 5) % 5
    // = 4.
    Request(((asked_ + by) % frames_ + frames_) % frames_);
}

void CAnimationViewerFrame::GoTo(std::int64_t frame) {
    // Out-of-range frames are ignored; asking for the current wish pauses playback but asks
    // nothing again.
    if (frame < 0 || frame >= frames_) return;
    Play(false);
    if (frame != asked_) Request(frame);
}

const std::vector<std::uint8_t>& CAnimationViewerFrame::ShownPicture() const {
    static const std::vector<std::uint8_t> none;
    // Before any frame arrives, an empty picture.
    return delivered_ ? delivered_->picture : none;
}

wxWindow* CAnimationViewerFrame::Picture() const { return picture_; }

wxString CAnimationViewerFrame::FrameLabel() const { return label_ ? label_->GetLabel() : wxString(); }

wxString CAnimationViewerFrame::Notes() const { return notes_->GetLabel(); }

bool CAnimationViewerFrame::SaveShownFrame() {
    if (!delivered_) return false;
    // What is saved is what the window shows while the dialog is open.
    Play(false);
    // Taken before the dialog, so the name and any error message refer to the frame saved; the
    // message counts frames from 1.
    const std::int64_t frame = shown_;
    const wxImage image = picture_->Image().Copy();
    return SaveImageAsPng(this, image, _("Save Frame as PNG"), AnimationPngFolder(),
                          wxString::FromUTF8(quarvo::AnimationFrameFileName(frame)), [&](const wxString& path) {
                              return wxString::Format(_("Frame %s could not be saved as a PNG file:\n%s"),
                                                      Commas(frame + 1), path);
                          });
}
