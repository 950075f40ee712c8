#pragma once
// Group files for the benchmarks: directories with names and sizes like the
// games', spread over the categories, and large categories of real bytes.

#include <cstdint>
#include <string>
#include <vector>

namespace quarvo::bench {

struct BenchEntry {
    std::string name;
    std::int32_t size;
};

// count entries in shuffled order: about half in the sorted categories (ART,
// MAP, CON, DMO), the rest in the others, some in Miscellaneous Files. Sizes
// average about 5 KB so that 200,000 entries stay within the 32-bit offsets.
std::vector<BenchEntry> RealisticDirectory(std::size_t count, std::uint32_t seed = 1);

// count entries of which `crowded` stand in the Map category (M0000000.MAP
// up), the rest realistic but in other categories; all in shuffled order.
std::vector<BenchEntry> CrowdedDirectory(std::size_t count, std::size_t crowded, std::uint32_t seed = 1);

// Signature, count and directory, without the data.
std::string DirectoryBytes(const std::vector<BenchEntry>& entries);

// Total size of the entries' data.
std::int64_t DataSize(const std::vector<BenchEntry>& entries);

// Fills a buffer with cheap pseudo-random bytes.
void FillNoise(char* data, std::size_t size, std::uint64_t& state);

}  // namespace quarvo::bench
