/*
 * Converts one voxel model entry of a convert job into a PNG thumbnail of the model's first detail
 * level. It draws with the model's own palette when it has one, otherwise with the group's, and
 * tells the job which palette was used and whether the model was damaged.
 */
#include "voxel_convert.h"

#include <string>

#include "convert_command.h"
#include "png_writer.h"
#include "voxel_model.h"
#include "voxel_render.h"
#include "translation.h"

namespace quarvo::cli {

void ConvertVoxelModel(ConvertJob& job) {
    const VoxelModel model = ReadVoxelModel(job.Bytes());
    // The damage text is built first so that the nothing-written case and the written-but-damaged
    // case use the same wording.
    const std::string damage = TrFormat("%s is damaged: %s", job.EntryName(), TranslatedUtf8(VoxelDamageText(model.damage)));
    if (model.levels.empty()) {
        // The short read says it when the group cut the entry short.
        if (!job.ShortRead()) job.Damage(TrFormat("%s; nothing written", damage));
        return;
    }
    Palette colours;
    if (model.palette) {
        colours = *model.palette;
    } else {
        // The notice says which palette stands in: the group's own, or shades of grey when the
        // group has none either.
        const GroupPalette& group = job.GroupColours();
        colours = group.colours;
        job.Notice(group.fallback
                       ? TrFormat("%s has no palette, nor has the group (PALETTE.DAT): it is drawn in shades of grey", job.EntryName())
                       : TrFormat("%s has no palette of its own: it is drawn in the group's (PALETTE.DAT)", job.EntryName()));
    }
    const VoxelPicture picture = RenderVoxelThumbnail(model.levels.front(), colours);
    job.WriteFile(EncodeRgbaPng(picture.rgba, picture.width, picture.height));
    // Damage is reported only after the picture is written, and not at all when a short read has
    // already reported the cut.
    if (model.Damaged() && !job.ShortRead()) job.Damage(damage);
}

}  // namespace quarvo::cli
