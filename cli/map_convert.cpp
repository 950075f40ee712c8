#include "map_convert.h"

#include "convert_command.h"
#include "map_file.h"
#include "map_svg.h"
#include "translation.h"

namespace quarvo::cli {

void ConvertMap(ConvertJob& job) {
    const MapFile map = ReadMapFile(job.Bytes());
    if (!map.supported) {
        // The short read says it when the group cut the entry short.
        if (!job.ShortRead()) job.Damage(TrFormat("%s: %s: nothing written", job.EntryName(), map.UnsupportedText()));
        return;
    }
    job.WriteFile(MapToSvg(map));
    if (map.Damaged() && !job.ShortRead()) job.Damage(TrFormat("%s is damaged: %s", job.EntryName(), map.DamageText()));
}

}  // namespace quarvo::cli
