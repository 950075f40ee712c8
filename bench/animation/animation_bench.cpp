// Frame decode time of 320 x 200 animations of 200 frames, encoded by the
// sample's own encoder: a ball moving over a still picture (small deltas),
// and a picture whose every pixel changes in every frame (a run of four
// pixels at a time: deltas of 48 KB, one to a page).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <random>
#include <vector>

#include "animation_file.h"
#include "sample_animation.h"

namespace {

using quarvo::sample::Bytes;
constexpr int kFrames = 200;
constexpr int kW = 320, kH = 200;

Bytes Picture(int kind, int t) {
    Bytes p(static_cast<std::size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t c;
            if (kind == 0) {
                const int bx = 20 + t % 280, by = 100 + (t / 7) % 40 - 20, dx = x - bx, dy = y - by;
                c = dx * dx + dy * dy < 24 * 24 ? static_cast<std::uint8_t>(16 + (dx + dy + 48) / 6)
                                                : static_cast<std::uint8_t>(96 + y / 16 + (x / 40) % 2);
            } else {
                c = static_cast<std::uint8_t>((x + 2 * y + 3 * t) / 4);
            }
            p[static_cast<std::size_t>(y) * kW + x] = c;
        }
    return p;
}

// The frames packed into as few pages as hold them, a raw first frame.
Bytes Animation(int kind) {
    quarvo::sample::AnimationLayout layout;
    for (int i = 0; i < 256; ++i)
        layout.palette[static_cast<std::size_t>(i)] = {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 3),
                                                       static_cast<std::uint8_t>(255 - i)};
    layout.frameCount = kFrames;
    std::vector<Bytes> records;
    Bytes previous = Picture(kind, 0);
    records.push_back(quarvo::sample::AnimationRecord(0, previous));
    for (int t = 1; t < kFrames; ++t) {
        Bytes next = Picture(kind, t);
        records.push_back(quarvo::sample::AnimationRecord(1, quarvo::sample::EncodeRunSkipDump(previous, next)));
        previous = std::move(next);
    }
    quarvo::sample::AnimationPageContent page;
    std::size_t used = 8;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (!page.records.empty() && used + 2 + records[r].size() > 65536) {
            layout.pages.push_back(std::move(page));
            page = {static_cast<std::uint16_t>(r), {}};
            used = 8;
        }
        page.records.push_back(records[r]);
        used += 2 + records[r].size();
    }
    layout.pages.push_back(std::move(page));
    return quarvo::sample::WriteAnimationFile(layout);
}

// Playing: each frame from the one before, round the end.
void BM_NextFrame(benchmark::State& state) {
    quarvo::AnimationDecoder decoder(Animation(static_cast<int>(state.range(0))));
    std::int64_t frame = 0;
    decoder.Seek(0);
    for (auto _ : state) {
        frame = (frame + 1) % decoder.FrameCount();
        decoder.Seek(frame);
        benchmark::DoNotOptimize(decoder.Picture().data());
    }
    state.counters["pages"] = static_cast<double>(decoder.File().pages.size());
    state.counters["frames"] = static_cast<double>(decoder.FrameCount());
}
BENCHMARK(BM_NextFrame)->Arg(0)->Arg(1)->ArgName("busy")->Unit(benchmark::kMicrosecond);

// The slider: any frame after any other, once the key frames are kept.
void BM_SeekAnywhere(benchmark::State& state) {
    quarvo::AnimationDecoder decoder(Animation(static_cast<int>(state.range(0))));
    decoder.Seek(decoder.FrameCount() - 1);
    std::mt19937 random(1);
    std::uniform_int_distribution<std::int64_t> any(0, decoder.FrameCount() - 1);
    for (auto _ : state) {
        decoder.Seek(any(random));
        benchmark::DoNotOptimize(decoder.Picture().data());
    }
}
BENCHMARK(BM_SeekAnywhere)->Arg(0)->Arg(1)->ArgName("busy")->Unit(benchmark::kMicrosecond);

// Opening: the header, palette and page table.
void BM_ReadHeader(benchmark::State& state) {
    const Bytes data = Animation(1);
    for (auto _ : state) benchmark::DoNotOptimize(quarvo::ReadAnimationFile(data).frames);
}
BENCHMARK(BM_ReadHeader)->Unit(benchmark::kMicrosecond);

}  // namespace

// `animation_bench write FOLDER` writes the two animations as SPRITE.ANM and
// BUSY.ANM instead, for the viewer's benchmark.
int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "write") {
        for (const int kind : {0, 1}) {
            const Bytes data = Animation(kind);
            std::ofstream(std::string(argv[2]) + (kind ? "/BUSY.ANM" : "/SPRITE.ANM"), std::ios::binary)
                .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
        }
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
