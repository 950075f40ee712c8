// The sound and music viewer on real windows, opened from the view as the
// program opens it: what SDL's disk driver was handed, the keys and controls,
// the waveform's shading, a sound cut short by the group's end, two viewers
// sounding at once, closing the window or the group silencing them, a
// machine with no audio output, and music rendering while the main window
// goes on answering.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "audio_output.h"
#include "modal_answerer.h"
#include "framework/profile_sections.h"
#include "framework/settings_store.h"
#include "sample_sounds.h"
#include "view_test_fixture.h"
#include "viewers/audio_viewer.h"
#include "viewers/viewer_settings.h"

namespace {

using quarvo::media::AudioOutput;
using quarvo::sample::SampleSound;

const SampleSound& Sound(const std::string& name) {
    static const std::vector<SampleSound> sounds = quarvo::sample::SampleSounds();
    for (const SampleSound& s : sounds)
        if (s.name == name) return s;
    throw std::runtime_error("no sample sound " + name);
}

std::string AsString(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

class AudioViewerTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        disk_ = dir_ / "heard.raw";
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", disk_.c_str(), 1);
    }
    void TearDown() override {
        View().CloseViewerWindows();
        AudioOutput::Instance().Close();
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ViewTest::TearDown();
    }

    void OpenSample() { ASSERT_EQ(Open(QUARVO_SAMPLE_GROUP), CQuarvoDoc::OpenResult::Loaded); }
    void PlayWhenOpened(bool on) { Profile().WriteProfileInt(kSettingsSection, kPlaySoundsWhenOpenedEntry, on); }

    // Views the entry with the view's command and waits for the viewer to
    // have decoded it.
    CAudioViewerFrame* ViewAudio(const wxString& category, const wxString& entry) {
        const std::size_t before = View().ViewerWindows().size();
        View().ViewEntry(Node(category, entry));
        const std::vector<wxFrame*> windows = View().ViewerWindows();
        if (windows.size() != before + 1) {
            ADD_FAILURE() << "no viewer opened for " << entry;
            return nullptr;
        }
        auto* viewer = dynamic_cast<CAudioViewerFrame*>(windows.back());
        if (!viewer) {
            ADD_FAILURE() << entry << " opened another viewer";
            return nullptr;
        }
        EXPECT_TRUE(PumpUntil([viewer] { return viewer->Ready(); }, 10000));
        return viewer;
    }
    static bool WaitUntilSilent(CAudioViewerFrame* viewer) {
        return PumpUntil([viewer] { return viewer->Player() && !viewer->Player()->Playing(); }, 20000);
    }
    // What the disk driver wrote, from the first sound on, after the output
    // is closed; interleaved stereo.
    std::vector<std::int16_t> Heard() {
        AudioOutput::Instance().Close();
        std::ifstream in(disk_, std::ios::binary);
        std::vector<std::int16_t> all(fs::file_size(disk_) / 2);
        in.read(reinterpret_cast<char*>(all.data()), static_cast<std::streamsize>(all.size() * 2));
        std::size_t start = 0;
        while (start < all.size() && all[start] == 0) ++start;
        return std::vector<std::int16_t>(all.begin() + static_cast<std::ptrdiff_t>(start & ~std::size_t{1}), all.end());
    }
    // Sends a key to the viewer as typed, with the viewer's controls
    // focused, and waits until `done` says it was handled.
    void Type(CAudioViewerFrame* viewer, int key, const std::function<bool()>& done) {
        viewer->Raise();
        viewer->StopButton().SetFocus();
        ASSERT_TRUE(PumpUntil([viewer] { return wxWindow::FindFocus() == &viewer->StopButton(); }, 2000));
        wxUIActionSimulator().Char(key);
        EXPECT_TRUE(PumpUntil(done, 2000)) << "key " << key;
    }

    fs::path disk_;
};

// Enter on a sound plays it at once; the disk driver received exactly its
// samples on both sides, at the volume the slider gives.
TEST_F(AudioViewerTest, EnterPlaysTheSoundAsDecodedAtTheVolumeSet) {
    OpenSample();
    const SampleSound& jump = Sound("JUMPLAND.WAV");
    const GroupTreeNode category = Node("Sound Files (.VOC & .WAV)");
    Tree().Expand(category.category);
    frame_->Raise();
    FocusTree();
    Select(Node("Sound Files (.VOC & .WAV)", "JUMPLAND.WAV"));
    wxUIActionSimulator().Char(WXK_RETURN);
    ASSERT_TRUE(PumpUntil([this] { return View().ViewerWindows().size() == 1; }, 5000));
    auto* viewer = dynamic_cast<CAudioViewerFrame*>(View().ViewerWindows()[0]);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->GetTitle(), "JUMPLAND.WAV - Quarvo Viewer");
    ASSERT_TRUE(PumpUntil([viewer] { return viewer->Ready(); }, 10000));
    EXPECT_EQ(viewer->FormatLine().GetLabel(), "16-bit mono, 44,100 Hz, 0.30 s");
    EXPECT_EQ(viewer->NoteText(), "");
    ASSERT_TRUE(WaitUntilSilent(viewer));
    const std::vector<std::int16_t> full = Heard();
    ASSERT_GE(full.size(), 2 * jump.samples.size());
    for (std::size_t f = 0; f < jump.samples.size(); ++f) {
        ASSERT_EQ(full[2 * f], jump.samples[f]) << f;
        ASSERT_EQ(full[2 * f + 1], jump.samples[f]) << f;
    }

    // Again at half the volume, from Play on the keyboard.
    fs::remove(disk_);
    ASSERT_TRUE(AudioOutput::Instance().Open());
    viewer->VolumeSlider().SetValue(50);
    wxCommandEvent moved(wxEVT_SLIDER, viewer->VolumeSlider().GetId());
    moved.SetEventObject(&viewer->VolumeSlider());
    moved.SetInt(50);
    viewer->VolumeSlider().ProcessWindowEvent(moved);
    Type(viewer, WXK_SPACE, [viewer] { return viewer->Player()->Playing(); });
    ASSERT_TRUE(WaitUntilSilent(viewer));
    const std::vector<std::int16_t> half = Heard();
    ASSERT_GE(half.size(), 2 * jump.samples.size());
    for (std::size_t f = 0; f < jump.samples.size(); ++f)
        ASSERT_EQ(half[2 * f], static_cast<std::int16_t>(std::lround(jump.samples[f] * 0.5))) << f;
}

// With "Play sounds when opened" off the viewer waits; Space plays and
// pauses, Right and Left move 5 s within the sound, Home goes to the start,
// Stop stops there, the slider seeks, and the waveform shades what was
// played.
TEST_F(AudioViewerTest, KeysButtonsSliderAndShading) {
    OpenSample();
    PlayWhenOpened(false);
    CAudioViewerFrame* viewer = ViewAudio("Sound Files (.VOC & .WAV)", "AMB81B.VOC");
    ASSERT_NE(viewer, nullptr);
    quarvo::media::Playback& player = *viewer->Player();
    EXPECT_EQ(viewer->FormatLine().GetLabel(), "16-bit mono, 22,050 Hz, 1.50 s");
    EXPECT_FALSE(player.Playing());
    EXPECT_EQ(viewer->PlayButton().GetLabel(), "Play");
    EXPECT_EQ(viewer->TimeText().GetLabel(), "0:00 / 0:01");

    Type(viewer, WXK_SPACE, [&] { return player.Playing(); });
    EXPECT_TRUE(PumpUntil([&] { return viewer->PlayButton().GetLabel() == "Pause"; }, 2000));
    Type(viewer, WXK_SPACE, [&] { return !player.Playing(); });
    EXPECT_EQ(viewer->PlayButton().GetLabel(), "Play");

    Type(viewer, WXK_RIGHT, [&] { return player.Position() == 1.5; });  // 5 s on: the end of a 1.5 s sound
    Type(viewer, WXK_HOME, [&] { return player.Position() == 0.0; });
    viewer->SeekTo(1.0);
    Type(viewer, WXK_LEFT, [&] { return player.Position() == 0.0; });
    EXPECT_FALSE(player.Playing());

    // Dragging the slider halfway seeks there; the waveform shades the half.
    wxSlider& slider = viewer->PositionSlider();
    EXPECT_EQ(slider.GetMax(), 1500);
    slider.SetValue(750);
    wxCommandEvent dragged(wxEVT_SLIDER, slider.GetId());
    dragged.SetEventObject(&slider);
    dragged.SetInt(750);
    slider.ProcessWindowEvent(dragged);
    EXPECT_DOUBLE_EQ(player.Position(), 0.75);
    EXPECT_DOUBLE_EQ(viewer->Waveform()->Played(), 0.5);
    viewer->Waveform()->Update();
    wxClientDC screen(viewer->Waveform());
    const wxSize size = viewer->Waveform()->GetClientSize();
    wxBitmap shot(size);
    {
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
    }
    const wxImage image = shot.ConvertToImage();
    // The wave stays below the top rows (its peak is well under full scale).
    const auto at = [&image](int x) { return wxColour(image.GetRed(x, 1), image.GetGreen(x, 1), image.GetBlue(x, 1)); };
    EXPECT_EQ(at(size.x / 4), CWaveformView::PlayedGround());
    EXPECT_EQ(at(3 * size.x / 4), CWaveformView::Ground());

    // Play on, then Stop: paused at the start.
    viewer->TogglePlay();
    EXPECT_TRUE(PumpUntil([&] { return player.Position() > 0.8; }, 5000));
    EXPECT_TRUE(PumpUntil([&] { return viewer->TimeText().GetLabel() == "0:01 / 0:01"; }, 5000));
    wxCommandEvent stop(wxEVT_BUTTON, viewer->StopButton().GetId());
    stop.SetEventObject(&viewer->StopButton());
    viewer->StopButton().ProcessWindowEvent(stop);
    EXPECT_FALSE(player.Playing());
    EXPECT_DOUBLE_EQ(player.Position(), 0.0);
    EXPECT_EQ(viewer->PositionSlider().GetValue(), 0);
}

// Loop goes on from the start at the end instead of stopping.
TEST_F(AudioViewerTest, LoopPlaysOnPastTheEnd) {
    OpenSample();
    CAudioViewerFrame* viewer = ViewAudio("Sound Files (.VOC & .WAV)", "PISTOL.VOC");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->FormatLine().GetLabel(), "8-bit mono, 11,111 Hz, 0.35 s");
    viewer->LoopBox().SetValue(true);
    wxCommandEvent checked(wxEVT_CHECKBOX, viewer->LoopBox().GetId());
    checked.SetEventObject(&viewer->LoopBox());
    checked.SetInt(1);
    viewer->LoopBox().ProcessWindowEvent(checked);
    // Seen late in the sound, then early again while still playing.
    ASSERT_TRUE(PumpUntil([&] { return viewer->Player()->Position() > 0.25; }, 10000));
    EXPECT_TRUE(PumpUntil([&] { return viewer->Player()->Position() < 0.1; }, 10000));
    EXPECT_TRUE(viewer->Player()->Playing());
}

// A sound entry that runs past the end of the group plays what there is and
// says "cut short"; no box about the short read.
TEST_F(AudioViewerTest, CutShortSoundPlaysWhatThereIs) {
    const SampleSound& jump = Sound("JUMPLAND.WAV");
    const std::string wav = AsString(jump.Bytes());
    const std::size_t kept = wav.size() / 2;
    std::string bytes = GroupBytes({{"README.TXT", "t"}, {"CUT.WAV", wav}});
    bytes.resize(bytes.size() - (wav.size() - kept));
    ASSERT_EQ(Open(Write("CUT.GRP", bytes)), CQuarvoDoc::OpenResult::Loaded);
    ModalAnswerer answers;
    CAudioViewerFrame* viewer = ViewAudio("Sound Files (.VOC & .WAV)", "CUT.WAV");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(answers.SeenDialogs().empty());
    const std::size_t frames = (kept - 44) / 2;
    EXPECT_EQ(viewer->FormatLine().GetLabel(),
              wxString::Format("16-bit mono, 44,100 Hz, %.2f s, cut short", static_cast<double>(frames) / 44100));
    ASSERT_TRUE(WaitUntilSilent(viewer));
    EXPECT_NEAR(viewer->Player()->Length(), static_cast<double>(frames) / 44100, 1e-9);
    const std::vector<std::int16_t> heard = Heard();
    ASSERT_GE(heard.size(), 2 * frames);
    for (std::size_t f = 0; f < frames; ++f) ASSERT_EQ(heard[2 * f], jump.samples[f]) << f;
    for (std::size_t i = 2 * frames; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << i;
}

// Two viewers sound at once through the one output; closing one window
// silences it at once, opening another group closes and silences the rest.
TEST_F(AudioViewerTest, TwoViewersMixAndClosingSilences) {
    OpenSample();
    CAudioViewerFrame* ambience = ViewAudio("Sound Files (.VOC & .WAV)", "AMB81B.VOC");
    CAudioViewerFrame* music = ViewAudio("Music Files (.MID)", "GRABBAG.MID");
    ASSERT_TRUE(ambience && music);
    EXPECT_EQ(AudioOutput::Instance().VoiceCount(), 2u);
    EXPECT_TRUE(PumpUntil([&] { return ambience->Player()->Position() > 0.1 && music->Player()->Position() > 0.1; },
                          10000));
    EXPECT_TRUE(ambience->Player()->Playing() && music->Player()->Playing());

    // Escape closes the window, and its sound goes with it.
    ambience->Raise();
    ambience->PlayButton().SetFocus();
    PumpUntil([&] { return wxWindow::FindFocus() == &ambience->PlayButton(); }, 2000);
    wxUIActionSimulator().Char(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([] { return AudioOutput::Instance().VoiceCount() == 1; }, 5000));
    ASSERT_EQ(Open(Write("OTHER.GRP", GroupBytes({{"B.MAP", "b"}}))), CQuarvoDoc::OpenResult::Loaded);
    EXPECT_EQ(AudioOutput::Instance().VoiceCount(), 0u);
    EXPECT_TRUE(View().ViewerWindows().empty());
}

// With no audio output the viewer says why, and its controls still work.
TEST_F(AudioViewerTest, NoOutputIsSaidAndTheControlsStillWork) {
    OpenSample();
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    CAudioViewerFrame* viewer = ViewAudio("Sound Files (.VOC & .WAV)", "AMB81B.VOC");
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(PumpUntil([viewer] { return viewer->NoteText().StartsWith("No audio output is available: "); }))
        << viewer->NoteText();
    EXPECT_GT(viewer->NoteText().size(), std::string("No audio output is available: ").size());
    EXPECT_TRUE(viewer->PlayButton().IsEnabled());
    viewer->SeekTo(0.5);
    EXPECT_DOUBLE_EQ(viewer->Player()->Position(), 0.5);
    EXPECT_EQ(viewer->FormatLine().GetLabel(), "16-bit mono, 22,050 Hz, 1.50 s");
}

// A long piece: the viewer shows its format and length from the file at
// once, plays from the start while the rest is still being rendered, and
// the main window handles its events meanwhile.
TEST_F(AudioViewerTest, LongMusicPlaysWhileRenderingAndTheWindowAnswers) {
    // Ten minutes of one note a second.
    std::string track;
    for (int i = 0; i < 600; ++i) {
        track += std::string("\x00\x90\x3C\x60", 4);
        track += std::string("\x87\x40\x80\x3C\x00", 5);  // 960 ticks (1 s) later, off
    }
    track += std::string("\x00\xFF\x2F\x00", 4);
    std::string midi = std::string("MThd\0\0\0\6\0\0\0\1\1\xE0", 14) + "MTrk";
    for (int shift = 24; shift >= 0; shift -= 8) midi += static_cast<char>(track.size() >> shift);
    midi += track;
    ASSERT_EQ(Open(Write("LONG.GRP", GroupBytes({{"LONG.MID", midi}}))), CQuarvoDoc::OpenResult::Loaded);
    CAudioViewerFrame* viewer = ViewAudio("Music Files (.MID)", "LONG.MID");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->FormatLine().GetLabel(), "Format 0, 1 track, 10:00");
    bool answered = false;
    frame_->CallAfter([&] { answered = true; });
    EXPECT_TRUE(PumpUntil([&] { return answered; }, 5000));
    // Answered before the rendering was done: the length is still the one
    // read from the file, not the rendered one (which adds the ring-out).
    EXPECT_DOUBLE_EQ(viewer->Player()->Length(), 600.0);
    EXPECT_TRUE(PumpUntil([&] { return viewer->Player()->Position() > 0.2; }, 10000));
    EXPECT_EQ(viewer->NoteText(), "");
    EXPECT_TRUE(viewer->Player()->Playing());
}

// A SoundFont that does not load is named in the viewer.
TEST_F(AudioViewerTest, MissingSoundFontIsNamed) {
    OpenSample();
    Profile().WriteProfileString(kMusicSection, kSoundFontEntry, "/nowhere/gone.sf2");
    CAudioViewerFrame* viewer = ViewAudio("Music Files (.MID)", "STALKER.MID");
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->FormatLine().GetLabel(), "Format 0, 1 track, 0:04");
    EXPECT_TRUE(PumpUntil([viewer] { return viewer->NoteText() == "The SoundFont /nowhere/gone.sf2 could not be loaded."; },
                          10000))
        << viewer->NoteText();
}

}  // namespace
