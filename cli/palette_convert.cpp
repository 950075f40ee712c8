#include "palette_convert.h"

#include <cstdio>

#include "convert_command.h"
#include "format.h"
#include "png_writer.h"

namespace quarvo::cli {

std::vector<std::uint8_t> PaletteSwatches(const Palette& palette) {
    constexpr int side = 16 * kSwatchSide;
    std::vector<std::uint8_t> rgba(std::size_t(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const Rgb& colour = palette[std::size_t(y / kSwatchSide * 16 + x / kSwatchSide)];
            std::uint8_t* pixel = &rgba[(std::size_t(y) * side + x) * 4];
            pixel[0] = colour.r;
            pixel[1] = colour.g;
            pixel[2] = colour.b;
            pixel[3] = 255;
        }
    return rgba;
}

std::string GimpPaletteText(const Palette& palette, std::string_view name) {
    std::string text = "GIMP Palette\nName: " + std::string(name) + "\nColumns: 16\n#\n";
    char line[48];
    for (std::size_t i = 0; i < palette.size(); ++i) {
        std::snprintf(line, sizeof line, "%3d %3d %3d\tIndex %zu\n", palette[i].r, palette[i].g, palette[i].b, i);
        text += line;
    }
    return text;
}

void ConvertPalette(ConvertJob& job) {
    const std::optional<Palette> palette = ParsePalette(job.Bytes());
    if (!palette) {
        // The short read says it when the group cut the entry short.
        if (!job.ShortRead())
            job.Damage(job.EntryName() + " holds " + FormatWithCommas(std::int64_t(job.Bytes().size())) +
                       " bytes, fewer than the 768 of a palette: nothing written");
        return;
    }
    if (job.OutputEndsIn(".gpl")) {
        job.WriteFile(GimpPaletteText(*palette, job.EntryName()));
        return;
    }
    job.WriteFile(EncodeRgbaPng(PaletteSwatches(*palette), 16 * kSwatchSide, 16 * kSwatchSide));
}

}  // namespace quarvo::cli
