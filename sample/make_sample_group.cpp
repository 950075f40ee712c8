// Writes the bundled sample group: a small group with entries of all twelve
// categories, named as the games name theirs. Usage: make_sample_group OUT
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

Bytes Wave(std::uint32_t samples) {
    Bytes b = Text("RIFF");
    PutLe(b, 36 + samples, 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    PutLe(b, 16, 4); PutLe(b, 1, 2); PutLe(b, 1, 2); PutLe(b, 11025, 4); PutLe(b, 11025, 4);
    PutLe(b, 1, 2); PutLe(b, 8, 2);
    for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
    PutLe(b, samples, 4);
    for (std::uint32_t i = 0; i < samples; ++i) b.push_back(static_cast<unsigned char>(128 + 60 * ((i / 20) % 2 ? 1 : -1)));
    return b;
}

Bytes Voc(std::uint32_t samples) {
    Bytes b = Text("Creative Voice File\x1a");
    PutLe(b, 26, 2); PutLe(b, 0x010A, 2); PutLe(b, 0x1129, 2);
    b.push_back(1); PutLe(b, samples + 2, 3); b.push_back(166); b.push_back(0);
    Bytes data = Noise(samples, samples);
    b.insert(b.end(), data.begin(), data.end());
    b.push_back(0);
    return b;
}

Bytes Art(int first, int last) {
    Bytes b;
    PutLe(b, 1, 4); PutLe(b, 0, 4); PutLe(b, first, 4); PutLe(b, last, 4);
    Bytes rest = Noise(static_cast<std::size_t>(last - first + 1) * 300, first);
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

Bytes Midi() {
    Bytes b = Text("MThd");
    PutLe(b, 0x06000000, 4); PutLe(b, 0x0100, 2); PutLe(b, 0x0100, 2); PutLe(b, 0xE001, 2);
    for (char c : std::string("MTrk")) b.push_back(static_cast<unsigned char>(c));
    Bytes events = {0x00, 0x90, 0x3C, 0x40, 0x60, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};
    PutLe(b, static_cast<std::uint32_t>(events.size()) << 24, 4);
    b.insert(b.end(), events.begin(), events.end());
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
        {"GAME.CON", Text("// game logic\ndefine MAXPLAYERHEALTH 100\nactor APLAYER\nenda\n")},
        {"DEFS.CON", Text("define RESPAWNACTORTIME 768\ndefine BOUNCEMINEBLASTRADIUS 2500\n")},
        {"USER.CON", Text("define GRAVITATIONALCONSTANT 176\ndefine PISTOL_WEIGHT 1\n")},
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
        {"GRABBAG.MID", Midi()},
        {"STALKER.MID", Midi()},
        {"PISTOL.VOC", Voc(3000)},
        {"JUMPLAND.WAV", Wave(2500)},
        {"AMB81B.VOC", Voc(6000)},
        {"DOOR1.WAV", Wave(1800)},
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
