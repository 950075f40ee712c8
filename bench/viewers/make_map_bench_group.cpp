// Writes a group for the map viewer's benchmark: the entries of an existing
// group (the sample group, for its palette and floor tiles) and BIG.MAP, a
// version 8 map of 5,000 sectors, 15,000 walls and 2,500 sprites.
//
//   make_map_bench_group IN.GRP OUT.GRP
#include <cstdio>
#include <string>
#include <vector>

#include "entry_bytes.h"
#include "group_listing.h"
#include "sample_map.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_map_bench_group IN.GRP OUT.GRP\n");
        return 2;
    }
    struct Entry {
        std::string name;
        std::vector<std::uint8_t> data;
    };
    std::vector<Entry> entries;
    {
        quarvo::GroupFile in(argv[1]);
        const quarvo::GroupListing listing = quarvo::ListGroup(in);
        for (const quarvo::ListedEntry& e : listing.entries)
            entries.push_back({std::string(e.Name()), quarvo::ReadEntryBytes(in, e.Location()).bytes});
    }
    entries.push_back({"BIG.MAP", quarvo::sample::MapBytes(quarvo::sample::GridMapDesign(50, 50))});
    std::vector<std::uint8_t> out{'Q', 'u', 'i', 'l', 'l', 'o', 'b', 'r', 'a', 'n', 't', 'h'};
    const auto put = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put(static_cast<std::uint32_t>(entries.size()));
    for (const Entry& e : entries) {
        std::string field = e.name;
        field.resize(12, '\0');
        out.insert(out.end(), field.begin(), field.end());
        put(static_cast<std::uint32_t>(e.data.size()));
    }
    for (const Entry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
    std::FILE* f = std::fopen(argv[2], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
