// The voxel viewer on a 256^3 model: the time from opening the window to the
// model painted in it (and the longest step of the event loop meanwhile),
// then each frame of turning it as the arrow keys and dragging do: the
// canvas turned, painted at once, the paint's own time and the whole step.
//
//   voxel_viewer_bench [FRAMES]     (default 180; needs a display, Xvfb is fine)
#include <wx/app.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "bench_desktop.h"
#include "viewers/builtin_viewer.h"
#include "viewers/voxel_viewer.h"
#include "voxel_bench_model.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Summary(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-28s median %6.1f ms   90th percentile %6.1f ms   slowest %6.1f ms\n", what, times[times.size() / 2],
                times[times.size() * 9 / 10], times.back());
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 180;
    if (!StartBenchDesktop(argv)) return 1;
    {
        // The program's own window comes first, as it does when a user views
        // an entry: the toolkit's first window is not the viewer's cost.
        auto* main = new wxFrame(nullptr, wxID_ANY, "Quarvo", wxDefaultPosition, wxSize(800, 600));
        main->Show();
        wxTheApp->Yield(true);
        ViewedEntry entry;
        entry.displayName = "BALL.KVX";
        entry.bytes = BigModelFile();
        std::printf("model file: %zu bytes\n", entry.bytes.size());

        const auto t0 = Clock::now();
        auto* viewer = dynamic_cast<CVoxelViewerFrame*>(ShowBuiltInViewer(nullptr, BuiltInViewerKind::Voxel, std::move(entry)));
        std::printf("%-28s %6.1f ms\n", "opening held the program", Ms(Clock::now() - t0));
        double longest = 0;
        CVoxelCanvas& canvas = viewer->Canvas();
        while (!(viewer->Ready() && viewer->IsShownOnScreen() && canvas.LastFrameMs() > 0)) {
            const auto t = Clock::now();
            wxTheApp->Yield(true);
            wxTheApp->ProcessIdle();
            longest = std::max(longest, Ms(Clock::now() - t));
            if (Ms(Clock::now() - t0) > 60000) break;
        }
        std::printf("%-28s %6.1f ms   longest step of the loop %6.1f ms\n", "until the model is painted",
                    Ms(Clock::now() - t0), longest);
        const wxSize size = canvas.GetClientSize();
        std::printf("canvas %d x %d, %s\n", size.x, size.y, viewer->Notes().utf8_string().c_str());

        // At the first zoom (the whole model in the window), then zoomed in
        // four times (the model overflows it).
        for (const double zoom : {1.0, 4.0}) {
            canvas.ZoomBy(zoom);
            std::vector<double> paints, steps;
            for (int i = 0; i < frames; ++i) {
                const auto t = Clock::now();
                canvas.Turn(360.0 / frames, i % 40 < 20 ? 1 : -1);
                canvas.Update();  // paints now, as the next loop step would
                wxTheApp->Yield(true);
                steps.push_back(Ms(Clock::now() - t));
                paints.push_back(canvas.LastFrameMs());
            }
            std::printf("zoom %g:\n", zoom);
            Summary("  paint of a turned frame", paints);
            Summary("  whole step (turn, paint, loop)", steps);
        }
        viewer->Destroy();
        main->Destroy();
        wxTheApp->Yield();
    }
    SetProfile(nullptr);
    wxEntryCleanup();
    return 0;
}
