// Writes the bundled sample group: a small group with entries of all twelve
// categories, named as the games name theirs. The contents are filler: Quarvo
// only copies bytes, so no entry carries another format's header. Usage:
// make_sample_group OUT
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void PutLe(Bytes& b, std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Deterministic filler so the data looks like data, not zeros.
Bytes Noise(std::size_t n, std::uint32_t seed) {
    Bytes b(n);
    for (auto& c : b) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<unsigned char>(seed >> 16);
    }
    return b;
}

Bytes Art(int first, int last) {
    Bytes b;
    PutLe(b, 1, 4); PutLe(b, 0, 4); PutLe(b, first, 4); PutLe(b, last, 4);
    Bytes rest = Noise(static_cast<std::size_t>(last - first + 1) * 300, first);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

struct Entry {
    std::string name;
    Bytes data;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.GRP\n", argv[0]);
        return 2;
    }
    Bytes palette;
    for (int i = 0; i < 768; ++i) palette.push_back(static_cast<unsigned char>(i % 64));
    const std::vector<Entry> entries = {
        {"GAME.CON", Text("// sample script\ndefine SAMPLE_HEALTH 100\n")},
        {"DEFS.CON", Text("define SAMPLE_DELAY 768\ndefine SAMPLE_RADIUS 2500\n")},
        {"USER.CON", Text("define SAMPLE_WEIGHT 176\n")},
        {"PALETTE.DAT", palette},
        {"LOOKUP.DAT", Noise(5000, 3)},
        {"TABLES.DAT", Noise(8448, 5)},
        {"TILES001.ART", Art(256, 511)},
        {"TILES000.ART", Art(0, 255)},
        {"tiles002.art", Art(512, 767)},
        {"E1L2.MAP", Noise(41234, 12)},
        {"E1L1.MAP", Noise(38101, 11)},
        {"e1l3.map", Noise(40007, 13)},
        {"_ZOO.MAP", Noise(12000, 14)},
        {"GRABBAG.MID", Noise(1500, 61)},
        {"STALKER.MID", Noise(1700, 62)},
        {"PISTOL.VOC", Noise(3032, 71)},
        {"JUMPLAND.WAV", Noise(2544, 72)},
        {"AMB81B.VOC", Noise(6032, 73)},
        {"DOOR1.WAV", Noise(1844, 74)},
        {"LOGO.ANM", Noise(20000, 21)},
        {"CINEOV2.ANM", Noise(18000, 22)},
        {"DEMO1.DMO", Noise(9000, 31)},
        {"DEMO2.DMO", Noise(7000, 32)},
        {"BONUS.PAL", palette},
        {"RED.KVX", Noise(2048, 41)},
        {"CREDITS.TXT", Text("Sample group made for Quarvo.\r\n")},
        {"README", Text("A name without an extension lands in Miscellaneous Files.\r\n")},
        {"SETUP.CFG", Text("[Screen Setup]\r\nScreenMode = 1\r\n")},
        {"LIGHT.BIN", Noise(1024, 51)},
    };

    Bytes out = Text("Quillobranth");
    PutLe(out, static_cast<std::uint32_t>(entries.size()), 4);
    for (const Entry& e : entries) {
        std::string field = e.name;
        field.resize(12, '\0');
        out.insert(out.end(), field.begin(), field.end());
        PutLe(out, static_cast<std::uint32_t>(e.data.size()), 4);
    }
    for (const Entry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());

    std::FILE* f = std::fopen(argv[1], "wb");
    if (!f || std::fwrite(out.data(), 1, out.size(), f) != out.size() || std::fclose(f) != 0) {
        std::perror(argv[1]);
        return 1;
    }
    return 0;
}
