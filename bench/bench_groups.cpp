/*
 * Builds benchmark directories from a fixed seed, so every run sees the same names and sizes.
 * RealisticDirectory draws each entry's kind by weight, then a stem, digits, an extension and a
 * size within the kind's range. CrowdedDirectory puts numbered maps first, fills the rest from
 * realistic rounds with their maps removed, and shuffles the result. DirectoryBytes turns either
 * list into the group's signature, count and 16-byte entries, DataSize totals the data a writer
 * must reserve, and FillNoise supplies data bytes from a state the caller carries between calls.
 */
#include "bench_groups.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <random>

namespace quarvo::bench {
namespace {

struct Kind {
    const char* extension;  // empty: a Miscellaneous name of its own making
    // The weights add up to 1000, though discrete_distribution only needs them relative to each
    // other.
    int weight;             // per thousand
    std::int32_t minSize, maxSize;
};

constexpr std::array<Kind, 13> kKinds = {{
    {"ART", 240, 2000, 12000}, {"MAP", 180, 3000, 12000}, {"CON", 60, 200, 8000},
    {"DMO", 40, 1000, 9000},   {"VOC", 140, 500, 9000},   {"WAV", 100, 500, 9000},
    {"MID", 30, 300, 6000},    {"DAT", 30, 700, 9000},    {"ANM", 20, 4000, 12000},
    {"PAL", 10, 768, 768},     {"KVX", 20, 500, 6000},    {"TXT", 10, 50, 3000},
    {"", 120, 10, 5000},
}};

constexpr std::array<const char*, 24> kStems = {
    "TILES", "E1L", "E2L", "E3L", "DUKE", "PISTOL", "SHOTGN", "DOOR", "AMB", "WIND",
    "LIZARD", "PIGCOP", "BOSS", "JUMP", "SCREAM", "WATER", "STEAM", "LOGO", "CINE", "DEMO",
    "GAME", "USER", "SECTOR", "SPRITE",
};

// Names that land in Miscellaneous Files: lower-case extensions, other
// extensions, no extension at all.
constexpr std::array<const char*, 6> kMiscExtensions = {"map", "art", "CFG", "BIN", "voc", ""};

}  // namespace

std::vector<BenchEntry> RealisticDirectory(std::size_t count, std::uint32_t seed) {
    std::mt19937 rng(seed);
    std::vector<int> weights;
    for (const Kind& k : kKinds) weights.push_back(k.weight);
    std::discrete_distribution<std::size_t> pickKind(weights.begin(), weights.end());
    std::uniform_int_distribution<std::size_t> pickStem(0, kStems.size() - 1);
    std::uniform_int_distribution<std::size_t> pickMisc(0, kMiscExtensions.size() - 1);

    std::vector<BenchEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Kind& kind = kKinds[pickKind(rng)];
        std::string name = kStems[pickStem(rng)];
        // Digits up to eight characters, like TILES017 or E2L11.
        const std::size_t room = 8 - std::min<std::size_t>(name.size(), 7);
        std::uniform_int_distribution<std::size_t> pickDigits(1, room);
        for (std::size_t d = pickDigits(rng); d > 0; --d) name += static_cast<char>('0' + rng() % 10);
        // The empty-extension kind borrows a miscellaneous extension, and the empty miscellaneous
        // extension leaves the name without a dot.
        const char* extension = kind.extension[0] ? kind.extension : kMiscExtensions[pickMisc(rng)];
        if (extension[0]) name = name + "." + extension;
        std::uniform_int_distribution<std::int32_t> pickSize(kind.minSize, kind.maxSize);
        entries.push_back({name, pickSize(rng)});
    }
    return entries;
}

std::vector<BenchEntry> CrowdedDirectory(std::size_t count, std::size_t crowded, std::uint32_t seed) {
    crowded = std::min(crowded, count);
    std::vector<BenchEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < crowded; ++i) {
        char name[16];
        // i % 10000000 keeps seven digits, so every name fills exactly the directory's twelve name
        // bytes; sizes run from 1000 to 3999.
        std::snprintf(name, sizeof name, "M%07zu.MAP", i % 10000000);
        entries.push_back({name, 1000 + static_cast<std::int32_t>(i % 3000)});
    }
    // The others from the realistic mix, maps left out so that the crowded category is exactly that.
    for (std::uint32_t round = 0; entries.size() < count; ++round) {
        // Each round asks only for the shortfall and drops its .MAP entries, so the total can
        // reach count but never pass it; a new seed each round gives new names.
        for (BenchEntry& e : RealisticDirectory(count - entries.size(), seed + 1 + round)) {
            const bool map = e.name.size() >= 4 && e.name.compare(e.name.size() - 4, 4, ".MAP") == 0;
            if (!map) entries.push_back(std::move(e));
        }
    }
    std::mt19937 rng(seed);
    std::shuffle(entries.begin(), entries.end(), rng);
    return entries;
}

std::string DirectoryBytes(const std::vector<BenchEntry>& entries) {
    std::string out = "Quillobranth";
    const auto put = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // Sixteen bytes for signature and count, plus sixteen per entry, which is exactly the output's
    // length.
    out.reserve(16 * (entries.size() + 1));
    put(static_cast<std::uint32_t>(entries.size()));
    for (const BenchEntry& e : entries) {
        char field[12] = {};
        // Names are cut at twelve bytes, and a name of exactly twelve bytes gets no terminating
        // zero.
        std::memcpy(field, e.name.data(), std::min<std::size_t>(e.name.size(), sizeof field));
        out.append(field, sizeof field);
        put(static_cast<std::uint32_t>(e.size));
    }
    return out;
}

std::int64_t DataSize(const std::vector<BenchEntry>& entries) {
    std::int64_t total = 0;
    for (const BenchEntry& e : entries) total += e.size;
    return total;
}

void FillNoise(char* data, std::size_t size, std::uint64_t& state) {
    for (std::size_t i = 0; i < size; i += 8) {
        // xorshift64: fast, and not a pattern that a file system could fold.
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        std::memcpy(data + i, &state, std::min<std::size_t>(8, size - i));
    }
}

}  // namespace quarvo::bench
