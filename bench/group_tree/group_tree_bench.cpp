// The group tree at scale, in the real frame and view: a group of a million
// entries with 900,000 in one category (make_bench_group crowded). Times, in
// each repetition: expanding the largest category, moving to its last entry
// (scrolling it into view), dragging the scroll bar to the top and back to
// the end, typing the last entry's name (each key through the tree's own key
// handler, and the search alone), and collapsing it; then the process's peak
// memory.
//
//   group_tree_bench GROUP [REPETITIONS]
//
// Every step runs until a low-priority GLib idle runs again and the window
// has been painted, so GTK's deferred work (row validation, accessibility,
// drawing) is counted. Needs a
// display (Xvfb is fine); under an AT-SPI bus with a listener the
// accessibility events are counted too.
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "group_tree.h"
#include "group_tree_search.h"
#include "main_frame.h"
#include "quarvo_doc.h"
#include "quarvo_view.h"
#include "framework/recent_file_list.h"
#include "bench_desktop.h"
#include "framework/settings_store.h"

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Status(const char* key) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return line.substr(line.find_first_not_of(" \t", std::string(key).size()));
    return "?";
}

// Runs the main loop until everything GTK and wx put off has run.
void Settle() {
    bool done = false;
    g_idle_add_full(
        G_PRIORITY_LOW,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &done, nullptr);
    while (!done) g_main_context_iteration(nullptr, TRUE);
}

// Runs the main loop until the window has been painted once more and
// everything put off has run: the step's result is on the screen.
void Paint(GtkWidget* widget) {
    bool painted = false;
    GdkFrameClock* clock = gtk_widget_get_frame_clock(widget);
    const gulong handler = g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer flag) {
                                                *static_cast<bool*>(flag) = true;
                                            }),
                                            &painted);
    gtk_widget_queue_draw(widget);
    while (!painted) g_main_context_iteration(nullptr, TRUE);
    g_signal_handler_disconnect(clock, handler);
    Settle();
}

GtkWidget* g_painted = nullptr;  // the tree's widget

// The process's processor time: on a machine shared with other work the
// wall-clock time of a step grows with the load, its processor time hardly.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double g_lastCpu = 0;  // processor time of the last timed step

double Timed(const std::function<void()>& step) {
    const auto start = Clock::now();
    const double cpu = CpuMs();
    step();
    Settle();
    Paint(g_painted);
    g_lastCpu = CpuMs() - cpu;
    return Ms(Clock::now() - start);
}

// A typed character, as wx hands it to the tree.
void TypeKey(wxWindow* window, char c) {
    wxKeyEvent event(wxEVT_CHAR);
    event.m_keyCode = c;
    event.m_uniChar = static_cast<wxChar>(c);
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s GROUP [REPETITIONS]\n", argv[0]);
        return 2;
    }
    const int repetitions = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    if (!StartBenchDesktop(argv)) return 1;
    {
        RecentFileList recent;
        CQuarvoDoc document(recent);
        auto* frame = new CMainFrame(document, recent);
        frame->Show();
        Settle();
        std::printf("before opening: VmRSS %s\n", Status("VmRSS:").c_str());
        g_painted = GTK_WIDGET(frame->GetView()->GroupTree().Window()->GetHandle());
        const double open = Timed([&] { document.OpenDocumentFile(wxString::FromUTF8(argv[1])); });
        CGroupTree& tree = frame->GetView()->GroupTree();
        const quarvo::GroupListing* listing = tree.Listing();
        if (!listing || listing->categories.empty()) {
            std::fprintf(stderr, "no listing in %s\n", argv[1]);
            return 1;
        }
        std::uint32_t big = 0;
        for (std::uint32_t c = 0; c < listing->categories.size(); ++c)
            if (listing->categories[c].entries.size() > listing->categories[big].entries.size()) big = c;
        const auto count = static_cast<std::uint32_t>(listing->categories[big].entries.size());
        const GroupTreeNode last = GroupTreeNode::OfEntry(big, count - 1);
        const std::string lastName(tree.Entry(last)->Name());
        std::printf("entries %zu, largest category %s with %u; open to filled tree %.1f ms; VmRSS %s\n",
                    listing->entries.size(), std::string(listing->categories[big].label).c_str(), count, open,
                    Status("VmRSS:").c_str());

        GtkAdjustment* scroll = gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(g_painted));
        std::vector<double> expand, toLast, barEnd, barTop, typing, slowestKey, slowestSearch, collapse;
        std::vector<double> expandCpu, toLastCpu, collapseCpu;
        for (int i = 0; i < repetitions; ++i) {
            tree.Select(GroupTreeNode::OfCategory(big));
            Settle();
            expand.push_back(Timed([&] { tree.Expand(big); }));
            expandCpu.push_back(g_lastCpu);
            toLast.push_back(Timed([&] { tree.Select(last); }));
            toLastCpu.push_back(g_lastCpu);
            if (!(tree.Current() == last)) std::fprintf(stderr, "the cursor is not on the last entry\n");
            barTop.push_back(Timed([&] { gtk_adjustment_set_value(scroll, 0); }));
            barEnd.push_back(Timed([&] {
                gtk_adjustment_set_value(scroll,
                                         gtk_adjustment_get_upper(scroll) - gtk_adjustment_get_page_size(scroll));
            }));
            // From the category, the last entry's name key by key, as the user types it.
            tree.Select(GroupTreeNode::OfCategory(big));
            Settle();
            double slowest = 0;
            typing.push_back(Timed([&] {
                for (char c : lastName) {
                    const auto start = Clock::now();
                    TypeKey(tree.Window(), c);
                    slowest = std::max(slowest, Ms(Clock::now() - start));
                }
            }));
            slowestKey.push_back(slowest);
            // The search alone, for each text typed on the way.
            std::vector<bool> open(listing->categories.size());
            open[big] = true;
            double search = 0;
            for (std::size_t n = 1; n <= lastName.size(); ++n) {
                const auto start = Clock::now();
                const GroupTreeNode found =
                    FindVisibleNode(*listing, open, GroupTreeNode::OfCategory(big), true, lastName.substr(0, n));
                search = std::max(search, Ms(Clock::now() - start));
                if (n == lastName.size() && !(found == last)) std::fprintf(stderr, "the search missed\n");
            }
            slowestSearch.push_back(search);
            if (!(tree.Current() == last)) std::fprintf(stderr, "typing did not reach the last entry\n");
            tree.Select(GroupTreeNode::OfCategory(big));
            collapse.push_back(Timed([&] { tree.Collapse(big); }));
            collapseCpu.push_back(g_lastCpu);
            std::printf("run %d: expand %.1f ms (%.1f ms of processor), to the last entry %.1f ms (%.1f), scroll bar to the top %.1f ms and "
                        "to the end %.1f ms, typing %zu keys %.1f ms (slowest key %.2f ms, its search %.3f ms), "
                        "collapse %.1f ms (%.1f)\n",
                        i + 1, expand.back(), expandCpu.back(), toLast.back(), toLastCpu.back(), barTop.back(), barEnd.back(), lastName.size(),
                        typing.back(), slowestKey.back(), slowestSearch.back(), collapse.back(), collapseCpu.back());
        }
        std::printf("median: expand %.1f ms (%.1f ms of processor), to the last entry %.1f ms (%.1f), scroll bar "
                    "to the end %.1f ms, slowest key %.2f ms (search %.3f ms), collapse %.1f ms (%.1f)\n",
                    Median(expand), Median(expandCpu), Median(toLast), Median(toLastCpu), Median(barEnd),
                    Median(slowestKey), Median(slowestSearch), Median(collapse), Median(collapseCpu));
        std::printf("peak VmHWM %s, now VmRSS %s\n", Status("VmHWM:").c_str(), Status("VmRSS:").c_str());
        frame->Destroy();
        Settle();
    }
    SetProfile(nullptr);
    wxEntryCleanup();
    return 0;
}
