// Views one entry of a group in the built-in viewer, as Enter on the tree
// does, and reports how long the call held the program, the longest single
// step of the event loop until the viewer's content was all there, the time
// to that point, the same for turning line numbers on (text), and the peak
// memory of the process.
//
//   viewer_bench GROUP ENTRY
//
// Needs a display (Xvfb is fine). One entry per run, so that the peak memory
// is that entry's.
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "group_tree.h"
#include "main_frame.h"
#include "quarvo_doc.h"
#include "quarvo_view.h"
#include "framework/recent_file_list.h"
#include "bench_desktop.h"
#include "framework/settings_store.h"
#include "viewers/animation_viewer.h"
#include "viewers/art_viewer.h"
#include "viewers/map_viewer.h"
#include "viewers/text_viewer.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

std::string Status(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return line.substr(line.find_first_not_of(" \t", std::string(key).size()));
    return "?";
}

// Runs the event loop until `done`: the time taken and the longest step.
void Loop(const std::function<bool()>& done, const char* what) {
    const auto start = Clock::now();
    double longest = 0;
    while (!done()) {
        const auto t = Clock::now();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        longest = std::max(longest, Ms(Clock::now() - t));
        if (Ms(Clock::now() - start) > 120000) break;
    }
    std::printf("%-34s %9.1f ms   longest step of the loop %7.1f ms\n", what, Ms(Clock::now() - start), longest);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GROUP ENTRY\n", argv[0]);
        return 2;
    }
    if (!StartBenchDesktop(argv)) return 1;
    {
        RecentFileList recent;
        CQuarvoDoc document(recent);
        auto* frame = new CMainFrame(document, recent);
        frame->Show();
        wxTheApp->Yield();
        document.OpenDocumentFile(wxString::FromUTF8(argv[1]));
        CQuarvoView& view = *frame->GetView();
        const CGroupTree& tree = view.GroupTree();
        GroupTreeNode item;
        const std::uint32_t categories = tree.Listing() ? tree.Listing()->categories.size() : 0;
        for (std::uint32_t c = 0; c < categories && !item.IsOk(); ++c) {
            const std::uint32_t count = tree.Listing()->categories[c].entries.size();
            for (std::uint32_t p = 0; p < count && !item.IsOk(); ++p)
                if (tree.NodeText(GroupTreeNode::OfEntry(c, p)) == argv[2]) item = GroupTreeNode::OfEntry(c, p);
        }
        if (!item.IsOk()) {
            std::fprintf(stderr, "no entry %s\n", argv[2]);
            return 1;
        }
        view.ViewerOptionsDialog().m_strViewers.fill("(built-in)");
        std::printf("before viewing: VmRSS %s\n", Status("VmRSS:").c_str());
        const auto t0 = Clock::now();
        view.ViewEntry(item);
        std::printf("%-34s %9.1f ms\n", "ViewEntry held the program", Ms(Clock::now() - t0));
        wxFrame* viewer = view.ViewerWindows().empty() ? nullptr : view.ViewerWindows().back();
        auto* text = dynamic_cast<CTextViewerFrame*>(viewer);
        auto* art = dynamic_cast<CArtViewerFrame*>(viewer);
        auto* map = dynamic_cast<CMapViewerFrame*>(viewer);
        auto* animation = dynamic_cast<CAnimationViewerFrame*>(viewer);
        const auto complete = [&] {
            return viewer->IsShownOnScreen() && (!text || text->Complete()) && (!art || art->Ready()) &&
                   (!map || map->Ready()) && (!animation || animation->ShownFrame() >= 0);
        };
        Loop(complete, "until shown and complete");
        viewer->Update();
        if (map) {
            // The map is drawn at its first paint after it is read.
            map->Canvas().Refresh();
            map->Canvas().Update();
            std::printf("%-34s %9.1f ms\n", "until the map's first paint", Ms(Clock::now() - t0));
            const auto t1 = Clock::now();
            map->Canvas().ZoomAt(1.25, 100, 100);
            map->Canvas().Update();
            std::printf("%-34s %9.1f ms\n", "a zoom step repainted", Ms(Clock::now() - t1));
        }
        if (text) {
            const auto t1 = Clock::now();
            text->ShowLineNumbers(true);
            std::printf("%-34s %9.1f ms\n", "Line Numbers held the program", Ms(Clock::now() - t1));
            Loop([&] { return text->Complete(); }, "until numbered text complete");
            text->Update();
        }
        if (art) {
            const auto t1 = Clock::now();
            art->Refresh();
            art->Update();
            std::printf("%-34s %9.1f ms\n", "a full repaint", Ms(Clock::now() - t1));
        }
        std::printf("after: VmRSS %s  peak VmHWM %s\n", Status("VmRSS:").c_str(), Status("VmHWM:").c_str());
        frame->Destroy();
        wxTheApp->Yield();
    }
    SetProfile(nullptr);
    wxEntryCleanup();
    return 0;
}
