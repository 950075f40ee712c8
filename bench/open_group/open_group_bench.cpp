// Time from the open command to the filled tree in the desktop program,
// beside `quarvo-cli list` of the same group, interleaved so that a change of
// the machine's load falls on both alike.
//
//   open_group_bench GROUP QUARVO_CLI [REPETITIONS]
//
// Needs a display (Xvfb is fine). Prints the median and the minimum of each
// and their ratio.
#include <wx/app.h>
#include <wx/fileconf.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GROUP QUARVO_CLI [REPETITIONS]\n", argv[0]);
        return 2;
    }
    const std::string group = argv[1];
    const std::string list = "'" + std::string(argv[2]) + "' list '" + group + "' > /dev/null";
    const int repetitions = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;

    if (!StartBenchDesktop(argv)) return 1;
    {
        RecentFileList recent;
        CQuarvoDoc document(recent);
        auto* frame = new CMainFrame(document, recent);
        frame->Show();
        wxTheApp->Yield();

        std::vector<double> program, tool;
        std::size_t entries = 0;
        for (int i = 0; i <= repetitions; ++i) {
            const auto t0 = Clock::now();
            if (std::system(list.c_str()) != 0) return 1;
            const auto t1 = Clock::now();
            document.CloseGroup();  // so the same file is opened again, not found already open
            const auto t2 = Clock::now();
            document.OpenDocumentFile(wxString::FromUTF8(group));
            frame->Update();  // the tree painted
            const auto t3 = Clock::now();
            // Entries are counted in the listing: a category's nodes are only made when it is expanded.
            const quarvo::GroupListing* listing = document.Listing().get();
            entries = listing ? listing->entries.size() : 0;
            if (i == 0) continue;  // warm-up
            tool.push_back(Ms(t1 - t0));
            program.push_back(Ms(t3 - t2));
        }
        std::printf("entries in the listing: %zu\n", entries);
        std::printf("program open to filled tree: median %8.1f ms  min %8.1f ms\n", Median(program),
                    *std::min_element(program.begin(), program.end()));
        std::printf("quarvo-cli list:             median %8.1f ms  min %8.1f ms\n", Median(tool),
                    *std::min_element(tool.begin(), tool.end()));
        std::printf("ratio program / tool:        median %8.2f     min %8.2f   (limit 3)\n",
                    Median(program) / Median(tool),
                    *std::min_element(program.begin(), program.end()) /
                        *std::min_element(tool.begin(), tool.end()));
        frame->Destroy();
        wxTheApp->Yield();
    }
    SetProfile(nullptr);
    wxEntryCleanup();
    return 0;
}
