#include "map_convert.h"

#include "convert_command.h"
#include "map_file.h"
#include "map_svg.h"

namespace quarvo::cli {

void ConvertMap(ConvertJob& job) {
    const MapFile map = ReadMapFile(job.Bytes());
    if (!map.supported) {
        // The short read says it when the group cut the entry short.
        if (!job.ShortRead()) job.Damage(job.EntryName() + ": " + map.UnsupportedText() + ": nothing written");
        return;
    }
    job.WriteFile(MapToSvg(map));
    if (map.Damaged() && !job.ShortRead()) job.Damage(job.EntryName() + " is damaged: " + map.DamageText());
}

}  // namespace quarvo::cli
