/*
 * Shows a sound or a piece of music in a frame with controls that drive one Playback object. For a
 * sound, the entry's bytes go to a decoder thread, and the result comes back to the window's
 * thread through CallAfter into SoundDecoded. The decoded samples then feed the waveform's peaks
 * and a voice added to the AudioOutput. For music, the MIDI details are read at once and a music
 * player is made from the bytes. Once StartPlayer has a player, a 40 ms timer keeps the controls
 * in step through UpdateControls. Stop ends the timer, the decoder and the player.
 */
#include "viewers/audio_viewer.h"

#include "translation.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcbuffer.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

#include "audio_output.h"
#include "decoded_sound.h"
#include "format.h"
#include "midi_info.h"
#include "music_player.h"
#include "sound_decoder.h"

namespace {

using quarvo::media::PlaybackProblem;

// Interval of the timer that calls UpdateControls once a player exists: 25 updates a second.
constexpr int kTimerMs = 40;

wxString Clock(double seconds) { return wxString::FromUTF8(quarvo::media::FormatClock(seconds)); }

// "8-bit mono, 11,025 Hz, 1.35 s"
wxString SoundFormatLine(const quarvo::media::DecodedSound& s, bool cutShort) {
    // Float sources say so; PCM sources with a known width give just the bits, as "16-bit"; any
    // other source shows its translated encoding name.
    wxString width;
    if (s.sourceFloat) width = wxString::Format(_("%d-bit float"), s.sourceBits);
    else if (s.sourceBits > 0 && s.encoding.find("PCM") != std::string::npos) width = wxString::Format(_("%d-bit"), s.sourceBits);
    else width = TranslatedText(s.encoding);
    // Mono and stereo are named; more channels are counted with a plural form, as "6 channels".
    wxString channels;
    if (s.channels == 1) channels = _("mono");
    else if (s.channels == 2) channels = _("stereo");
    else channels = wxString::Format(wxPLURAL("%d channel", "%d channels", s.channels), s.channels);
    wxString line = wxString::Format(_("%s %s, %s Hz, %.2f s"), width, channels,
                                     wxString::FromUTF8(quarvo::FormatWithCommas(s.sampleRate)), s.Seconds());
    // Marks a sound decoded from an entry that was read short.
    if (cutShort) line += wxString(", ") + _("cut short");
    return line;
}

// Text for the note under the format line; Kind::None gives an empty string, which ShowNote takes
// as hiding the note.
wxString ProblemText(const PlaybackProblem& problem) {
    switch (problem.kind) {
    case PlaybackProblem::Kind::None: break;
    case PlaybackProblem::Kind::NoOutput:
        return wxString::Format(_("No audio output is available: %s"), wxString::FromUTF8(problem.detail));
    case PlaybackProblem::Kind::NoSoundFont:
        return wxString::Format(_("The SoundFont %s could not be loaded."), wxString::FromUTF8(problem.detail));
    case PlaybackProblem::Kind::Unplayable:
        return wxString::Format(_("The music cannot be played: %s"), wxString::FromUTF8(problem.detail));
    }
    return {};
}

}  // namespace

// Splits the frames into stretches by integer division and takes min and max over all the
// interleaved samples of each. buckets is first cut to the frame count, so no stretch is empty and
// minmax_element never yields end. Example: 10 stereo frames in 4 buckets give frame bounds 0, 2,
// 5, 7, 10 and sample bounds 0, 4, 10, 14, 20. An empty sound or zero buckets gives no peaks.
std::vector<std::pair<std::int16_t, std::int16_t>> WaveformPeaks(const quarvo::media::DecodedSound& sound,
                                                                 std::size_t buckets) {
    std::vector<std::pair<std::int16_t, std::int16_t>> peaks;
    const std::size_t frames = static_cast<std::size_t>(sound.Frames());
    if (frames == 0 || buckets == 0) return peaks;
    buckets = std::min(buckets, frames);
    const auto channels = static_cast<std::size_t>(sound.channels);
    peaks.reserve(buckets);
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::size_t from = b * frames / buckets * channels, to = (b + 1) * frames / buckets * channels;
        const auto [low, high] = std::minmax_element(sound.samples.begin() + static_cast<std::ptrdiff_t>(from),
                                                     sound.samples.begin() + static_cast<std::ptrdiff_t>(to));
        peaks.emplace_back(*low, *high);
    }
    return peaks;
}

// ---- the waveform -----------------------------------------------------------

CWaveformView::CWaveformView(wxWindow* parent, std::function<void(double)> seek)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxSize(480, 120), wxFULL_REPAINT_ON_RESIZE),
      seek_(std::move(seek)) {
    // OnPaint fills the whole client area itself, and wxAutoBufferedPaintDC there needs this paint
    // background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(FromDIP(wxSize(240, 80)));
    Bind(wxEVT_PAINT, &CWaveformView::OnPaint, this);
    // A click reports its x as a fraction of the width, clamped to 0..1, and the owner turns it
    // into seconds; nothing happens at zero width or without a callback.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        const int width = GetClientSize().x;
        if (width > 0 && seek_) seek_(std::clamp(static_cast<double>(e.GetX()) / width, 0.0, 1.0));
    });
}

// Each channel is one part highlight to two parts white, so a highlight of (0, 120, 215) gives
// (170, 210, 241).
wxColour CWaveformView::PlayedGround() {
    const wxColour h = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    // The selection colour, lightened so that the wave stays readable on it.
    return wxColour((h.Red() + 2 * 255) / 3, (h.Green() + 2 * 255) / 3, (h.Blue() + 2 * 255) / 3);
}

wxColour CWaveformView::Ground() { return *wxWHITE; }

// Peaks are stored as WaveformPeaks gives them; OnPaint maps them to columns, so any number fits
// any width.
void CWaveformView::SetPeaks(std::vector<std::pair<std::int16_t, std::int16_t>> peaks) {
    peaks_ = std::move(peaks);
    Refresh();
}

void CWaveformView::SetPlayed(double fraction) {
    // Out-of-range fractions are clamped, so a position past the length shades no more than the
    // full width.
    fraction = std::clamp(fraction, 0.0, 1.0);
    const int width = GetClientSize().x;
    // Repainted only when a column changes.
    const bool changed = std::lround(fraction * width) != std::lround(played_ * width);
    // Stored even when nothing is repainted, so small steps still add up: at width 480, 0.5 and
    // 0.5008 both round to column 240.
    played_ = fraction;
    if (changed) Refresh();
}

// Paints the played part on PlayedGround and the rest on Ground, with a grey centre line. Then
// each pixel column gets one vertical line from the lowest to the highest sample of the peaks
// mapped to it.
void CWaveformView::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const int playedWidth = static_cast<int>(std::lround(played_ * size.x));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(PlayedGround()));
    dc.DrawRectangle(0, 0, playedWidth, size.y);
    dc.SetBrush(wxBrush(Ground()));
    dc.DrawRectangle(playedWidth, 0, size.x - playedWidth, size.y);
    const int middle = size.y / 2;
    dc.SetPen(wxPen(wxColour(160, 160, 160)));
    dc.DrawLine(0, middle, size.x, middle);
    if (peaks_.empty() || size.x <= 0) return;
    const wxColour wave = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    dc.SetPen(wxPen(wave));
    // Half the height less a pixel, so full-scale samples stay inside: at height 120, 32767 lands
    // 59 px above the middle, on row 1.
    const double half = (size.y - 2) / 2.0;
    for (int x = 0; x < size.x; ++x) {
        // The stretches of this column, at least one.
        std::size_t from = static_cast<std::size_t>(x) * peaks_.size() / static_cast<std::size_t>(size.x);
        std::size_t to = static_cast<std::size_t>(x + 1) * peaks_.size() / static_cast<std::size_t>(size.x);
        // With fewer peaks than columns the range is empty, so it is widened to one peak and
        // neighbouring columns repeat it: 100 peaks over 480 columns put peak 0 in columns 0 to 4.
        // The clamps keep from and to inside the vector.
        to = std::max(to, from + 1);
        from = std::min(from, peaks_.size() - 1);
        to = std::min(to, peaks_.size());
        // Starting from the opposite extremes lets the first peak set both.
        int low = 32767, high = -32768;
        for (std::size_t i = from; i < to; ++i) {
            low = std::min<int>(low, peaks_[i].first);
            high = std::max<int>(high, peaks_[i].second);
        }
        const int top = middle - static_cast<int>(std::lround(high / 32768.0 * half));
        const int bottom = middle - static_cast<int>(std::lround(low / 32768.0 * half));
        // The end point is one past bottom because DrawLine leaves out its last pixel; silence
        // still draws a one-pixel dot on the centre line.
        dc.DrawLine(x, top, x, bottom + 1);
    }
}

// ---- the viewer -------------------------------------------------------------

CAudioViewerFrame::CAudioViewerFrame(wxWindow* owner, ViewedEntry entry, Mode mode, Options options)
    : CViewerFrame(owner, entry.displayName, mode == Mode::Sound ? wxSize(560, 330) : wxSize(520, 190)),
      mode_(mode), options_(std::move(options)), name_(entry.displayName), cutShort_(entry.shortRead), timer_(this) {
    panel_ = new wxPanel(this, wxID_ANY, wxDefaultPosition, GetClientSize());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // A sound shows "Decoding..." while its thread runs; music gets its format line before the
    // constructor returns.
    format_ = new wxStaticText(panel_, wxID_ANY, mode == Mode::Sound ? _("Decoding...") : wxString());
    note_ = new wxStaticText(panel_, wxID_ANY, wxString());
    // Hidden until ShowNote gets a non-empty text.
    note_->Hide();
    sizer->Add(format_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP));
    sizer->Add(note_, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP));
    if (mode == Mode::Sound) {
        // The waveform's fraction becomes seconds through the player's length; clicks before a
        // player exists are dropped.
        waveform_ = new CWaveformView(panel_, [this](double fraction) {
            if (player_) SeekTo(fraction * player_->Length());
        });
        sizer->Add(waveform_, wxSizerFlags(1).Expand().Border());
    } else {
#ifdef _WIN32
        // No FluidSynth in the Windows build: the SoundFont plays no part there.
        auto* font = new wxStaticText(panel_, wxID_ANY, _("Played by the system's MIDI synthesizer"));
#else
        auto* font = new wxStaticText(panel_, wxID_ANY, wxString::Format(_("SoundFont: %s"), options_.soundFont));
#endif
        font->SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        sizer->Add(font, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxTOP));
        sizer->AddStretchSpacer();
    }

    // Created with the Pause label only so that its best size covers that text; it is relabelled
    // Play below.
    play_ = new wxButton(panel_, wxID_ANY, _("Pause"));
    // Wide enough for either label, so that the row does not move.
    play_->SetMinSize(wxSize(std::max(play_->GetBestSize().x, play_->GetSizeFromTextSize(play_->GetTextExtent(_("Play")).x).x),
                             -1));
    play_->SetLabel(_("Play"));
    stop_ = new wxButton(panel_, wxID_ANY, _("Stop"));
    // Range 0..1 until UpdateControls sets it to the length in milliseconds.
    position_ = new wxSlider(panel_, wxID_ANY, 0, 0, 1);
    time_ = new wxStaticText(panel_, wxID_ANY, "0:00 / 0:00");
    auto* transport = new wxBoxSizer(wxHORIZONTAL);
    transport->Add(play_, wxSizerFlags().CentreVertical());
    transport->Add(stop_, wxSizerFlags().CentreVertical().Border(wxLEFT));
    transport->Add(position_, wxSizerFlags(1).CentreVertical().Border(wxLEFT));
    transport->Add(time_, wxSizerFlags().CentreVertical().Border(wxLEFT));
    sizer->Add(transport, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM));

    loop_ = new wxCheckBox(panel_, wxID_ANY, _("Loop"));
    volume_ = new wxSlider(panel_, wxID_ANY, 100, 0, 100);
    volume_->SetMinSize(FromDIP(wxSize(140, -1)));
    auto* settings = new wxBoxSizer(wxHORIZONTAL);
    settings->Add(loop_, wxSizerFlags().CentreVertical());
    settings->AddStretchSpacer();
    settings->Add(new wxStaticText(panel_, wxID_ANY, _("Volume")), wxSizerFlags().CentreVertical());
    settings->Add(volume_, wxSizerFlags().CentreVertical().Border(wxLEFT));
    sizer->Add(settings, wxSizerFlags().Expand().Border(wxLEFT | wxRIGHT | wxBOTTOM));
    panel_->SetSizer(sizer);
    // Play, Stop and the position slider wait for StartPlayer. Loop and volume stay usable and are
    // applied when the player comes.
    for (wxWindow* control : {static_cast<wxWindow*>(play_), static_cast<wxWindow*>(stop_),
                              static_cast<wxWindow*>(position_)})
        control->Disable();

    play_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { TogglePlay(); });
    stop_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { StopPlaying(); });
    // While the thumb is dragged, UpdateControls leaves the slider's value alone so the timer does
    // not pull it back under the mouse; Skip lets the slider go on handling the event.
    position_->Bind(wxEVT_SCROLL_THUMBTRACK, [this](wxScrollEvent& e) {
        dragging_ = true;
        e.Skip();
    });
    position_->Bind(wxEVT_SCROLL_THUMBRELEASE, [this](wxScrollEvent& e) {
        dragging_ = false;
        e.Skip();
    });
    // Slider values are milliseconds, so 2500 seeks to 2.5 s.
    position_->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) { SeekTo(position_->GetValue() / 1000.0); });
    loop_->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        if (player_) player_->SetLoop(loop_->IsChecked());
    });
    volume_->Bind(wxEVT_SLIDER, [this](wxCommandEvent&) {
        if (player_) player_->SetVolume(volume_->GetValue() / 100.0);
    });
    Bind(wxEVT_CHAR_HOOK, &CAudioViewerFrame::OnCharHook, this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { UpdateControls(); });

    auto output = [] {
        // One try per viewer: a device plugged in meanwhile is found.
        quarvo::media::AudioOutput& out = quarvo::media::AudioOutput::Instance();
        out.Open();
    };
    if (mode == Mode::Sound) {
        // Decoded off this thread; the thread touches nothing of the window,
        // which waits for it when it goes.
        decoder_ = std::thread([this, bytes = std::move(entry.bytes), name = entry.displayName.utf8_string(),
                                cut = cutShort_]() mutable {
            quarvo::media::SoundDecodeResult result = quarvo::media::DecodeSound(bytes, name, cut);
            // The input is released as soon as it is decoded, not when the thread ends.
            bytes = {};
            auto sound = std::make_shared<const quarvo::media::DecodedSound>(std::move(result.sound));
            const wxString error = wxString::FromUTF8(result.error);
            // The result goes over as a shared_ptr and an error text; SoundDecoded runs later on
            // the window's thread, where the controls may be touched.
            CallAfter([this, sound, error] { SoundDecoded(sound, error); });
        });
        // The output is opened on the window's thread while the decoder works.
        output();
        return;
    }
    // Music's details are read synchronously, and ready_ is set whether or not they can be read,
    // since a failure text is then final.
    std::string error;
    const std::optional<quarvo::media::MidiInfo> info = quarvo::media::ReadMidiInfo(entry.bytes, error);
    ready_ = true;
    if (!info) {
        format_->SetLabel(wxString::Format(_("%s cannot be played: %s"), name_, wxString::FromUTF8(error)));
        return;
    }
    format_->SetLabel(wxString::Format(_("Format %d, %s, %s"), info->format,
                                       wxString::Format(wxPLURAL("%d track", "%d tracks", info->tracks), info->tracks),
                                       Clock(info->seconds)) +
                      (cutShort_ ? wxString(", ") + _("cut short") : wxString()));
    output();
    StartPlayer(quarvo::media::CreateMusicPlayer(std::move(entry.bytes), options_.soundFont.utf8_string(),
                                                 info->seconds));
}

// Stopping in both the destructor and Destroy covers a frame deleted without Destroy; a second
// Stop finds nothing left to do.
CAudioViewerFrame::~CAudioViewerFrame() { Stop(); }

bool CAudioViewerFrame::Destroy() {
    // Silent at once, not when the window is finally deleted.
    Stop();
    return CViewerFrame::Destroy();
}

// The timer goes first so no later tick calls UpdateControls. The decoder is joined next, so its
// thread is done with this frame. The player is released last.
void CAudioViewerFrame::Stop() {
    timer_.Stop();
    if (decoder_.joinable()) decoder_.join();
    player_.reset();
}

// Reached through CallAfter once the decoder has nothing left but to end, so the join is short. A
// frame already being deleted takes no result.
void CAudioViewerFrame::SoundDecoded(std::shared_ptr<const quarvo::media::DecodedSound> sound, wxString error) {
    if (decoder_.joinable()) decoder_.join();
    if (IsBeingDeleted()) return;
    ready_ = true;
    if (!error.empty()) {
        // The decoder's text names the entry first.
        wxString reason = error;
        // If the text starts with the name and ": ", reason becomes the rest: for an entry named
        // A.VOC, "A.VOC: bad header" gives "bad header". Otherwise reason stays the whole text.
        error.StartsWith(name_ + ": ", &reason);
        format_->SetLabel(wxString::Format(_("%s cannot be played: %s"), name_, reason));
        panel_->Layout();
        return;
    }
    // The frame keeps its own reference to the decoded sound.
    sound_ = sound;
    format_->SetLabel(SoundFormatLine(*sound, cutShort_));
    // At most 4096 stretches; OnPaint merges or repeats them to fit the width.
    waveform_->SetPeaks(WaveformPeaks(*sound, 4096));
    StartPlayer(quarvo::media::AudioOutput::Instance().AddVoice(quarvo::media::SourceFor(sound)));
}

// Volume and Loop may have been changed before the player existed, so their current values are
// applied first.
void CAudioViewerFrame::StartPlayer(std::shared_ptr<quarvo::media::Playback> player) {
    player_ = std::move(player);
    player_->SetVolume(volume_->GetValue() / 100.0);
    player_->SetLoop(loop_->IsChecked());
    for (wxWindow* control : {static_cast<wxWindow*>(play_), static_cast<wxWindow*>(stop_),
                              static_cast<wxWindow*>(position_)})
        control->Enable();
    if (options_.playWhenOpened) player_->Play();
    // An immediate update fills the slider range and time before the first tick.
    UpdateControls();
    timer_.Start(kTimerMs);
}

void CAudioViewerFrame::ShowNote(const wxString& text) {
    // Called on every tick, so an unchanged text returns at once and does not relayout 25 times a
    // second. The note wraps to the panel width less 20 pixels, never under 100.
    if (note_->GetLabel() == text) return;
    note_->SetLabel(text);
    note_->Show(!text.empty());
    note_->Wrap(std::max(100, panel_->GetClientSize().x - 20));
    panel_->Layout();
}

wxString CAudioViewerFrame::NoteText() const { return note_->GetLabel(); }

void CAudioViewerFrame::TogglePlay() {
    if (!player_) return;
    if (player_->Playing()) player_->Pause();
    else player_->Play();
    UpdateControls();
}

void CAudioViewerFrame::StopPlaying() {
    if (!player_) return;
    player_->Stop();
    UpdateControls();
}

void CAudioViewerFrame::SeekTo(double seconds) {
    if (!player_) return;
    player_->Seek(std::max(0.0, seconds));
    UpdateControls();
}

void CAudioViewerFrame::UpdateControls() {
    if (!player_) return;
    ShowNote(ProblemText(player_->Problem()));
    const double length = player_->Length();
    // Position is clamped to the length.
    const double position = std::min(player_->Position(), length);
    // The slider range is the length in milliseconds, at least 1 so it never collapses: 1.35 s
    // gives 0..1350. Range and labels are set only when they differ.
    const int lengthMs = std::max(1, static_cast<int>(std::lround(length * 1000)));
    if (position_->GetMax() != lengthMs) position_->SetRange(0, lengthMs);
    if (!dragging_) position_->SetValue(static_cast<int>(std::lround(position * 1000)));
    const wxString time = Clock(position) + " / " + Clock(length);
    if (time_->GetLabel() != time) {
        time_->SetLabel(time);
        // The panel is relaid out only when the time text changes, since its width may change with
        // it.
        panel_->Layout();
    }
    const wxString label = player_->Playing() ? _("Pause") : _("Play");
    if (play_->GetLabel() != label) play_->SetLabel(label);
    // A zero length gives an unplayed waveform instead of a division by zero.
    if (waveform_) waveform_->SetPlayed(length > 0 ? position / length : 0.0);
}

void CAudioViewerFrame::OnCharHook(wxKeyEvent& event) {
    // Only unmodified keys are taken, and only with a player; all other keys go on to normal
    // handling.
    if (event.GetModifiers() != wxMOD_NONE || !player_) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case WXK_SPACE: TogglePlay(); return;
    case WXK_HOME: SeekTo(0.0); return;
    // From 2 s this asks for -3 s, which SeekTo raises to 0.
    case WXK_LEFT: SeekTo(player_->Position() - kAudioSkipSeconds); return;
    case WXK_RIGHT: SeekTo(player_->Position() + kAudioSkipSeconds); return;
    default: event.Skip();
    }
}
