#include "voxel_model.h"

#include <algorithm>
#include <utility>

#include "little_endian.h"
#include "text_lookup.h"

namespace quarvo {
namespace {

using Bytes = std::span<const std::uint8_t>;

// The first damage is the one reported.
void Note(VoxelDamage& damage, VoxelDamage found) {
    if (damage == VoxelDamage::None || damage == VoxelDamage::NoPalette) damage = found;
}

void ReadColumn(Bytes column, VoxelLevel& level, VoxelDamage& damage) {
    std::size_t at = 0;
    while (at < column.size()) {
        if (column.size() - at < 3) {
            Note(damage, VoxelDamage::TruncatedSlab);
            return;
        }
        VoxelSlab slab{column[at], column[at + 1], column[at + 2], static_cast<std::uint32_t>(level.colours.size())};
        at += 3;
        const std::size_t there = std::min<std::size_t>(slab.length, column.size() - at);
        if (there < slab.length) {
            Note(damage, VoxelDamage::TruncatedSlab);
            slab.length = static_cast<std::uint8_t>(there);
        }
        level.colours.insert(level.colours.end(), column.begin() + static_cast<std::ptrdiff_t>(at),
                             column.begin() + static_cast<std::ptrdiff_t>(at + there));
        at += there;
        level.slabs.push_back(slab);
    }
}

// One level from the bytes after its byte count. False when nothing of it
// can be used.
bool ReadLevel(Bytes bytes, VoxelLevel& level, VoxelDamage& damage) {
    if (bytes.size() < kVoxelLevelHeaderBytes - 4) {
        Note(damage, VoxelDamage::TruncatedLevel);
        return false;
    }
    const std::uint8_t* p = bytes.data();
    level.xsize = ReadInt32Le(p);
    level.ysize = ReadInt32Le(p + 4);
    level.zsize = ReadInt32Le(p + 8);
    level.xpivot = ReadInt32Le(p + 12);
    level.ypivot = ReadInt32Le(p + 16);
    level.zpivot = ReadInt32Le(p + 20);
    const Bytes tables = bytes.subspan(24);
    if (level.xsize < 0 || level.ysize < 0 || level.zsize < 0) {
        Note(damage, VoxelDamage::BadSizes);
        return false;
    }
    // In 64 bits: the sizes are the file's word until checked against its length.
    const std::uint64_t xs = static_cast<std::uint64_t>(level.xsize), ys = static_cast<std::uint64_t>(level.ysize);
    const std::uint64_t tableBytes = (xs + 1) * 4 + xs * (ys + 1) * 2;
    if (tableBytes > tables.size()) {
        Note(damage, VoxelDamage::BadSizes);
        return false;
    }
    level.columnStart.reserve(static_cast<std::size_t>(xs * ys + 1));
    level.columnStart.push_back(0);
    const std::uint8_t* xyOffsets = tables.data() + (xs + 1) * 4;
    std::uint64_t columnBytes = 0;
    for (std::uint64_t x = 0; x < xs; ++x) {
        const std::uint64_t xOffset = ReadUint32Le(tables.data() + x * 4);
        const std::uint8_t* row = xyOffsets + x * (ys + 1) * 2;
        for (std::uint64_t y = 0; y < ys; ++y) {
            const std::uint64_t from = xOffset + ReadUint16Le(row + y * 2);
            const std::uint64_t to = xOffset + ReadUint16Le(row + y * 2 + 2);
            // The columns of an undamaged file never share bytes: together they
            // take at most the level's bytes, which bounds what overlapping
            // offsets could make of a small file.
            if (from > to || to > tables.size() || columnBytes + (to - from) > tables.size()) {
                Note(damage, VoxelDamage::OffsetOutOfRange);
            } else {
                columnBytes += to - from;
                ReadColumn(tables.subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)), level,
                           damage);
            }
            level.columnStart.push_back(static_cast<std::uint32_t>(level.slabs.size()));
        }
    }
    return true;
}

// Where the levels lie when they end by `limit`: each [start, end) from its
// byte count on. `cut`: the last one runs past the limit and ends there.
struct LevelChain {
    std::vector<std::pair<std::size_t, std::size_t>> levels;
    std::size_t end = 0;
    bool cut = false;
};

LevelChain WalkLevels(Bytes data, std::size_t limit) {
    LevelChain chain;
    std::size_t at = 0;
    while (chain.levels.size() < kMaxVoxelLevels && limit - at >= kVoxelLevelHeaderBytes) {
        const std::uint64_t end = at + std::uint64_t{4} + ReadUint32Le(data.data() + at);
        if (end > limit) {
            chain.levels.emplace_back(at, limit);
            chain.cut = true;
            at = limit;
            break;
        }
        chain.levels.emplace_back(at, static_cast<std::size_t>(end));
        at = static_cast<std::size_t>(end);
    }
    chain.end = at;
    return chain;
}

}  // namespace

std::vector<VoxelRun> VoxelLevel::SolidRuns(int x, int y) const {
    std::vector<VoxelSlab> column(Column(x, y).begin(), Column(x, y).end());
    // A damaged file may list them out of order; the runs are from top to bottom.
    std::ranges::stable_sort(column, {}, &VoxelSlab::top);
    std::vector<VoxelRun> runs;
    bool solidBelow = false;  // the last slab's bottom face is hidden
    for (const VoxelSlab& slab : column) {
        if (slab.length == 0) continue;
        const int top = slab.top, end = slab.top + slab.length;
        if (!runs.empty() && (solidBelow || top <= runs.back().top + runs.back().length)) {
            VoxelRun& run = runs.back();
            run.length = std::max(run.top + run.length, end) - run.top;
        } else {
            runs.push_back({top, slab.length});
        }
        solidBelow = (slab.faces & kFaceBottom) == 0;
    }
    return runs;
}

VoxelModel ReadVoxelModel(Bytes data) {
    VoxelModel model;
    const std::size_t size = data.size();
    // The file says neither how many levels it holds nor whether it has a
    // palette: levels are followed by their byte counts, first up to the
    // final 768 bytes; only when that does not come out does the file count
    // as one without a palette, or a damaged one.
    LevelChain chain;
    if (size >= kPaletteBytes) chain = WalkLevels(data, size - kPaletteBytes);
    if (!chain.cut && !chain.levels.empty()) {
        model.palette = ParsePalette(data.subspan(size - kPaletteBytes));
    } else {
        chain = WalkLevels(data, size);
        const std::size_t complete = chain.levels.size() - (chain.cut ? 1 : 0);
        if (chain.cut && complete > 0 && size - chain.levels.back().first < kPaletteBytes) {
            // What follows the last whole level is too short to be a level's
            // start: a palette cut short.
            chain.levels.pop_back();
            model.damage = VoxelDamage::TruncatedPalette;
        } else if (chain.cut) {
            model.damage = VoxelDamage::TruncatedLevel;
        } else if (complete > 0) {
            model.damage = chain.end == size ? VoxelDamage::NoPalette : VoxelDamage::TruncatedPalette;
        }
    }
    for (const auto& [from, to] : chain.levels) {
        VoxelLevel level;
        if (!ReadLevel(data.subspan(from + 4, to - from - 4), level, model.damage)) break;
        model.levels.push_back(std::move(level));
    }
    if (model.levels.empty() && !model.Damaged()) model.damage = VoxelDamage::TruncatedHeader;
    return model;
}

std::string_view VoxelDamageText(VoxelDamage damage) {
    switch (damage) {
    case VoxelDamage::None: return "";
    case VoxelDamage::TruncatedHeader: return QN_("too short for a voxel model");
    case VoxelDamage::BadSizes: return QN_("the sizes do not fit the data");
    case VoxelDamage::TruncatedLevel: return QN_("a detail level is cut short");
    case VoxelDamage::OffsetOutOfRange: return QN_("column offsets point outside the model or overlap");
    case VoxelDamage::TruncatedSlab: return QN_("a column's voxels are cut short");
    case VoxelDamage::TruncatedPalette: return QN_("the palette is cut short");
    case VoxelDamage::NoPalette: return QN_("no palette of its own");
    }
    return "";
}

}  // namespace quarvo
