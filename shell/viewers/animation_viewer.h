#pragma once
// The animation viewer: an ANM entry played at its own frame rate, scaled to
// the window with its shape kept; Play/Pause (Space), a frame back and
// forward (Left, Right), a slider over the frames, "frame 12 / 120", and
// "Save Frame as PNG...".

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/timer.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "animation_file.h"
#include "viewers/builtin_viewer.h"
#include "viewers/viewer_frame.h"

class CAnimationPicture;
class wxButton;
class wxSlider;
class wxStaticText;

// The folder the Save dialog opens in: the last one a frame was saved to in
// this run (at first the current folder).
wxString& AnimationPngFolder();

// Where a frame is drawn in a window of `client` size: as large as fits with
// the frame's shape, centred.
wxRect AnimationPictureRect(wxSize client);

// "frame 12 / 120" for the 0-based frame `shown` of `count`.
wxString AnimationFrameLabel(std::int64_t shown, std::int64_t count);

// Frames are decoded on a thread of their own (frame N needs the frames
// before it, and a far seek in a long file takes a while), so that the
// program's windows never wait; the window shows each frame as it arrives.
class CAnimationViewerFrame : public CViewerFrame {
public:
    CAnimationViewerFrame(wxWindow* owner, ViewedEntry entry);
    ~CAnimationViewerFrame() override;

    std::int64_t FrameCount() const { return frames_; }
    // The frame on screen (-1 before the first has arrived) and its indices.
    std::int64_t ShownFrame() const { return shown_; }
    const std::vector<std::uint8_t>& ShownPicture() const;
    const quarvo::Palette& Colours() const { return palette_; }
    bool Playing() const { return timer_.IsRunning(); }
    // Milliseconds between frames while playing.
    int FrameInterval() const { return interval_; }
    wxString FrameLabel() const;
    // What the file holds and what was found wrong with it.
    wxString Notes() const;
    wxSlider* Slider() const { return slider_; }
    wxButton* PlayButton() const { return play_; }
    wxWindow* Picture() const;

    void TogglePlay();
    void Play(bool on);
    // Pauses and moves `by` frames from the one asked for last, round the ends.
    void Step(std::int64_t by);
    // Pauses and shows frame `frame` (0-based).
    void GoTo(std::int64_t frame);

    // Asks for a file name and writes the frame on screen there as a PNG;
    // a failed write is reported in a message box. False when nothing was
    // written.
    bool SaveShownFrame();

private:
    struct Delivery;
    void Request(std::int64_t frame);
    void Arrived(std::int64_t frame, std::shared_ptr<const Delivery> delivery);
    void OnTick(wxTimerEvent&);
    void OnKey(wxKeyEvent& event);
    void ShowNotes(const std::vector<quarvo::AnimationNote>& notes);
    void Decode();

    quarvo::AnimationFile file_;
    quarvo::Palette palette_{};
    std::int64_t frames_ = 0;
    int interval_ = 100;
    std::int64_t shown_ = -1;
    std::int64_t asked_ = -1;  // the frame asked for last
    std::shared_ptr<const Delivery> delivered_;
    std::size_t notesShown_ = 0;
    wxString summary_;

    // The decoding thread and what it is asked for.
    std::unique_ptr<quarvo::AnimationDecoder> decoder_;
    std::thread worker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<std::int64_t> wanted_{-1};
    std::atomic<bool> stop_{false};

    wxTimer timer_;
    wxWindow* panel_ = nullptr;
    wxStaticText* notes_ = nullptr;
    CAnimationPicture* picture_ = nullptr;
    wxButton* play_ = nullptr;
    wxButton* back_ = nullptr;
    wxButton* forward_ = nullptr;
    wxSlider* slider_ = nullptr;
    wxStaticText* label_ = nullptr;
};
