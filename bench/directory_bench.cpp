// Reading and cataloguing directories of growing size: the cost must grow
// linearly, apart from the sort of the sorted categories.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "bench_groups.h"
#include "file_layer.h"
#include "filetype_catalogue.h"
#include "group_directory.h"
#include "group_listing.h"

namespace {

// Serves a string's bytes in order as a ByteSource. It keeps only a reference, so the string must
// outlive it. Read returns fewer than n bytes near the end and zero once everything has been read.
class MemorySource final : public quarvo::ByteSource {
public:
    explicit MemorySource(const std::string& bytes) : bytes_(bytes) {}
    std::size_t Read(void* buffer, std::size_t n) override {
        const std::size_t take = std::min(n, bytes_.size() - at_);
        std::memcpy(buffer, bytes_.data() + at_, take);
        at_ += take;
        return take;
    }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// The directory reader and the catalogue over bytes in memory.
void BM_CatalogueDirectory(benchmark::State& state) {
    const auto entries = quarvo::bench::RealisticDirectory(static_cast<std::size_t>(state.range(0)));
    const std::string bytes = quarvo::bench::DirectoryBytes(entries);
    for (auto _ : state) {
        // The listing sits in an optional so it can be freed at a chosen moment, outside the timed
        // region.
        std::optional<quarvo::GroupListing> listing(std::in_place);
        quarvo::FiletypeCatalogue catalogue;
        // The order matters: reset the listing, place each entry as the reader delivers it, then
        // sort once at the end.
        catalogue.ResetListing(*listing);
        MemorySource source(bytes);
        listing->status = quarvo::ReadGroupDirectory(
            source, [&](const quarvo::GroupEntry& e) { catalogue.PlaceGroupEntry(*listing, e); });
        catalogue.SortListing(*listing);
        benchmark::DoNotOptimize(listing->categories.data());
        // A partial read would time less work, so the run is marked as failed rather than
        // reporting a misleading speed.
        if (listing->status != quarvo::DirectoryStatus::Complete || listing->entries.size() != entries.size())
            state.SkipWithError("directory not read in full");
        state.PauseTiming();  // freeing the listing is the next load's business
        listing.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The whole load step on a group file in the page cache.
void BM_LoadGroupFile(benchmark::State& state) {
    const auto entries = quarvo::bench::RealisticDirectory(static_cast<std::size_t>(state.range(0)));
    // The process id in the name keeps concurrent runs from sharing one file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("quarvo-bench-" + std::to_string(::getpid()) + ".grp");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string bytes = quarvo::bench::DirectoryBytes(entries);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    {
        // The file is opened once, outside the loop, so each iteration times ListGroup alone.
        quarvo::GroupFile file(path.string());
        for (auto _ : state) {
            std::optional<quarvo::GroupListing> listing(quarvo::ListGroup(file));
            benchmark::DoNotOptimize(listing->categories.data());
            if (listing->status != quarvo::DirectoryStatus::Complete || listing->entries.size() != entries.size())
                state.SkipWithError("directory not read in full");
            state.PauseTiming();
            listing.reset();
            state.ResumeTiming();
        }
    }
    // Removed only after the GroupFile has gone out of scope.
    std::filesystem::remove(path);
    // Items are entries, so the report shows entries per second, comparable between the two sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// Two sizes, 100,000 and 200,000 entries; linear cost shows as the same number of entries per
// second.
BENCHMARK(BM_CatalogueDirectory)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGroupFile)->Arg(100'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
