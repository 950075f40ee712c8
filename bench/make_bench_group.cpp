// Writes the groups that bench/run-benchmarks measures.
//   make_bench_group directory COUNT OUT.GRP
//     a realistic directory of COUNT entries; the data area is left as a hole
//   make_bench_group crowded COUNT IN_ONE_CATEGORY OUT.GRP
//     COUNT entries, IN_ONE_CATEGORY of them in the Map category (the tree's
//     scale benchmark); the data area is left as a hole
//   make_bench_group category MIB ENTRIES OUT.GRP OUT.RAW
//     a group whose Map category holds MIB MiB of pseudo-random bytes in
//     ENTRIES entries, after a few small entries of other categories, and
//     OUT.RAW with the same bytes as one plain file
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_groups.h"

namespace {

using quarvo::bench::BenchEntry;

int Fail(const std::string& what) {
    std::fprintf(stderr, "make_bench_group: %s\n", what.c_str());
    return 1;
}

int WriteDirectoryGroup(std::vector<BenchEntry> entries, const char* path) {
    const std::int64_t directoryLength = static_cast<std::int64_t>(16 * (entries.size() + 1));
    // A million realistic entries hold more than a group's 2 GiB: the sizes
    // shrink alike, keeping the names and the mix of categories.
    const std::int64_t room = 2147483647 - directoryLength;
    if (const std::int64_t data = quarvo::bench::DataSize(entries); data > room && room > 0) {
        for (BenchEntry& e : entries)
            e.size = static_cast<std::int32_t>(static_cast<std::int64_t>(e.size) * room / data);
    }
    const std::int64_t length = directoryLength + quarvo::bench::DataSize(entries);
    if (length > 2147483647) return Fail("the entries do not fit a group");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    const std::string directory = quarvo::bench::DirectoryBytes(entries);
    out.write(directory.data(), static_cast<std::streamsize>(directory.size()));
    // The last byte gives the file its full length; the rest stays a hole.
    out.seekp(length - 1);
    out.put('\0');
    return out ? 0 : Fail(std::string("cannot write ") + path);
}

int MakeDirectoryGroup(std::size_t count, const char* path) {
    return WriteDirectoryGroup(quarvo::bench::RealisticDirectory(count), path);
}

int MakeCrowdedGroup(std::size_t count, std::size_t crowded, const char* path) {
    return WriteDirectoryGroup(quarvo::bench::CrowdedDirectory(count, crowded), path);
}

int MakeCategoryGroup(std::int64_t mebibytes, std::int64_t count, const char* groupPath, const char* rawPath) {
    const std::int64_t total = mebibytes << 20;
    if (count <= 0 || total / count > 2147483647 || total + (1 << 20) > 2147483647)
        return Fail("the category does not fit a group");
    // Small entries first, so the maps start at offsets no page boundary favours.
    std::vector<BenchEntry> entries = {{"GAME.CON", 23157}, {"PALETTE.DAT", 8448}, {"TILES000.ART", 91113}};
    const std::size_t firstMap = entries.size();
    for (std::int64_t i = 0; i < count; ++i) {
        const std::int64_t size = total / count + (i < total % count ? 1 : 0);
        // E1L1 ... E1L8, E2L1 ...: for up to 72 maps their names sort in directory order.
        entries.push_back({"E" + std::to_string(i / 8 + 1) + "L" + std::to_string(i % 8 + 1) + ".MAP",
                           static_cast<std::int32_t>(size)});
    }
    std::ofstream group(groupPath, std::ios::binary | std::ios::trunc);
    std::ofstream raw(rawPath, std::ios::binary | std::ios::trunc);
    const std::string directory = quarvo::bench::DirectoryBytes(entries);
    group.write(directory.data(), static_cast<std::streamsize>(directory.size()));

    std::vector<char> block(1 << 20);
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        for (std::int64_t left = entries[i].size; left > 0;) {
            const auto n = static_cast<std::size_t>(std::min<std::int64_t>(left, static_cast<std::int64_t>(block.size())));
            quarvo::bench::FillNoise(block.data(), n, state);
            group.write(block.data(), static_cast<std::streamsize>(n));
            if (i >= firstMap) raw.write(block.data(), static_cast<std::streamsize>(n));
            left -= static_cast<std::int64_t>(n);
        }
    }
    if (!group) return Fail(std::string("cannot write ") + groupPath);
    if (!raw) return Fail(std::string("cannot write ") + rawPath);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "directory" && argc == 4) return MakeDirectoryGroup(std::strtoull(argv[2], nullptr, 10), argv[3]);
    if (mode == "crowded" && argc == 5)
        return MakeCrowdedGroup(std::strtoull(argv[2], nullptr, 10), std::strtoull(argv[3], nullptr, 10), argv[4]);
    if (mode == "category" && argc == 6)
        return MakeCategoryGroup(std::strtoll(argv[2], nullptr, 10), std::strtoll(argv[3], nullptr, 10), argv[4], argv[5]);
    std::fprintf(stderr,
                 "usage: make_bench_group directory COUNT OUT.GRP\n"
                 "       make_bench_group crowded COUNT IN_ONE_CATEGORY OUT.GRP\n"
                 "       make_bench_group category MIB ENTRIES OUT.GRP OUT.RAW\n");
    return 2;
}
