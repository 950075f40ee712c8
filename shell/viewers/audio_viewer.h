#pragma once
// The sound and music viewer: the format line, Play/Pause, Stop, a position
// slider with "0:03 / 0:12", Loop and a volume slider; for sounds also the
// waveform with the part played shaded. Sounds are decoded on a thread of
// their own, music rendered on one as it plays, so that neither holds up the
// program's windows. Keys: Space plays or pauses, Home goes to the start,
// Left and Right 5 s back and on. Closing the window stops the sound.

#include <wx/string.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "playback.h"
#include "viewers/builtin_viewer.h"
#include "viewers/viewer_frame.h"

class wxButton;
class wxCheckBox;
class wxPanel;
class wxSlider;
class wxStaticText;
class CWaveformView;

namespace quarvo::media {
struct DecodedSound;
}

// How far Left and Right move.
inline constexpr double kAudioSkipSeconds = 5.0;

// A sound's lowest and highest sample in each of up to `buckets` stretches,
// all channels together: what the waveform draws, a column from a stretch
// or several.
std::vector<std::pair<std::int16_t, std::int16_t>> WaveformPeaks(const quarvo::media::DecodedSound& sound,
                                                                 std::size_t buckets);

class CAudioViewerFrame : public CViewerFrame {
public:
    enum class Mode { Sound, Music };
    struct Options {
        bool playWhenOpened = true;
        wxString soundFont;  // music only
    };

    CAudioViewerFrame(wxWindow* owner, ViewedEntry entry, Mode mode, Options options);
    ~CAudioViewerFrame() override;
    bool Destroy() override;

    // Whether the sound is decoded (or the music's player made): the
    // controls work from then on. Also true when it cannot be played.
    bool Ready() const { return ready_; }
    // What plays; nullptr before Ready and when nothing can be played.
    quarvo::media::Playback* Player() const { return player_.get(); }

    wxStaticText& FormatLine() const { return *format_; }
    // The note under it: why nothing is heard, or empty.
    wxString NoteText() const;
    wxButton& PlayButton() const { return *play_; }
    wxButton& StopButton() const { return *stop_; }
    wxSlider& PositionSlider() const { return *position_; }
    wxStaticText& TimeText() const { return *time_; }
    wxCheckBox& LoopBox() const { return *loop_; }
    wxSlider& VolumeSlider() const { return *volume_; }
    // nullptr for music.
    CWaveformView* Waveform() const { return waveform_; }

    void TogglePlay();
    void StopPlaying();
    void SeekTo(double seconds);

    // Brings the controls up to date with the player (the timer does this
    // while the window is open).
    void UpdateControls();

private:
    void SoundDecoded(std::shared_ptr<const quarvo::media::DecodedSound> sound, wxString error);
    void StartPlayer(std::shared_ptr<quarvo::media::Playback> player);
    void ShowNote(const wxString& text);
    void OnCharHook(wxKeyEvent& event);
    void Stop();

    Mode mode_;
    Options options_;
    wxString name_;
    bool cutShort_ = false;
    bool ready_ = false;
    bool dragging_ = false;
    std::thread decoder_;
    std::shared_ptr<quarvo::media::Playback> player_;
    std::shared_ptr<const quarvo::media::DecodedSound> sound_;
    wxTimer timer_;

    wxPanel* panel_ = nullptr;
    wxStaticText* format_ = nullptr;
    wxStaticText* note_ = nullptr;
    CWaveformView* waveform_ = nullptr;
    wxButton* play_ = nullptr;
    wxButton* stop_ = nullptr;
    wxSlider* position_ = nullptr;
    wxStaticText* time_ = nullptr;
    wxCheckBox* loop_ = nullptr;
    wxSlider* volume_ = nullptr;
};

// The waveform: each column the lowest to highest sample of its stretch of
// the sound, the columns already played on a shaded ground. A click seeks.
class CWaveformView : public wxWindow {
public:
    CWaveformView(wxWindow* parent, std::function<void(double)> seek);
    void SetPeaks(std::vector<std::pair<std::int16_t, std::int16_t>> peaks);
    // The part played, 0 to 1.
    void SetPlayed(double fraction);
    double Played() const { return played_; }
    // The ground of the played part and of the rest.
    static wxColour PlayedGround();
    static wxColour Ground();

private:
    void OnPaint(wxPaintEvent&);

    std::vector<std::pair<std::int16_t, std::int16_t>> peaks_;
    double played_ = 0.0;
    std::function<void(double)> seek_;
};
