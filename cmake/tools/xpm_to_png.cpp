// Build tool: turns each image of an XPM file into a PNG named
// <prefix><width>.png, for the icon theme folders. Knows the XPM that our
// icons use: "#RRGGBB" colours and "None".
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Collects the text between each pair of double quotes, in order, and skips everything outside
// them. A quote with no partner ends the scan.
std::vector<std::string> QuotedStrings(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while ((pos = text.find('"', pos)) != std::string::npos) {
        const size_t end = text.find('"', pos + 1);
        if (end == std::string::npos) break;
        out.push_back(text.substr(pos + 1, end - pos - 1));
        pos = end + 1;
    }
    return out;
}

// Computes a bitwise CRC-32 with the reflected polynomial that PNG uses. The mask 0u - (crc & 1u)
// is all ones when the low bit is set, so the polynomial is XORed in without a branch. Passing an
// earlier result as crc continues a running checksum.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends v most significant byte first, the order in which PNG stores lengths, sizes and
// checksums.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// A chunk is written as length, type, data, CRC. The CRC covers the type and the data but not the
// length, which is why those two are gathered into body. type must have four characters.
void Chunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    Put32(png, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, Crc32(body.data(), body.size()));
}

// zlib stream of stored (uncompressed) blocks: icons are small.
std::vector<uint8_t> Zlib(const std::vector<uint8_t>& raw) {
    // 0x78 0x01 is the two-byte zlib header, followed by deflate stored blocks.
    std::vector<uint8_t> out{0x78, 0x01};
    size_t pos = 0;
    // The do-while emits one final empty block even for empty input. Each stored block holds at
    // most 65535 bytes, the limit of its 16-bit length. Its first byte is 1 on the last block,
    // followed by LEN and its ones' complement NLEN, both little-endian.
    do {
        const size_t n = std::min<size_t>(65535, raw.size() - pos);
        out.push_back(pos + n == raw.size() ? 1 : 0);
        out.push_back(static_cast<uint8_t>(n));
        out.push_back(static_cast<uint8_t>(n >> 8));
        out.push_back(static_cast<uint8_t>(~n));
        out.push_back(static_cast<uint8_t>(~n >> 8));
        out.insert(out.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    // Computes the Adler-32 of the uncompressed bytes, modulo 65521, which zlib stores big-endian
    // after the blocks.
    uint32_t a = 1, b = 0;
    for (uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    Put32(out, (b << 16) | a);
    return out;
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // This is the eight-byte PNG signature.
    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    Put32(header, static_cast<uint32_t>(width));
    Put32(header, static_cast<uint32_t>(height));
    // The header fields are bit depth 8, colour type 6 (RGBA), then compression, filter and
    // interlace all 0.
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    Chunk(png, "IHDR", header);
    std::vector<uint8_t> raw;
    // Each scanline starts with filter byte 0 followed by width * 4 bytes. rgba must therefore
    // hold width * height * 4 bytes, which main provides by appending four bytes for every pixel.
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgba.begin() + y * width * 4, rgba.begin() + (y + 1) * width * 4);
    }
    Chunk(png, "IDAT", Zlib(raw));
    Chunk(png, "IEND", {});
    // The stream's state after writing is the result, so a path that cannot be opened gives false.
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return static_cast<bool>(out);
}

}  // namespace

// Each image in the XPM starts with a values string ("width height colours chars-per-pixel"),
// followed by its colour strings and its rows. The loop converts the images one after another
// until the strings run out.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: xpm_to_png INPUT.xpm OUTPUT-PREFIX\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<std::string> strings = QuotedStrings(text.str());
    size_t at = 0;
    int written = 0;
    while (at < strings.size()) {
        int width = 0, height = 0, colours = 0, cpp = 0;
        // The image is rejected if the values string does not parse, or if its colour and row
        // strings would run past the strings collected; this is checked before any of them is
        // indexed. For example, "16 16 3 1" at string 0 needs strings 1-3 for colours and 4-19 for
        // rows, so at least 20 strings.
        if (std::sscanf(strings[at].c_str(), "%d %d %d %d", &width, &height, &colours, &cpp) != 4 ||
            width <= 0 || height <= 0 || cpp <= 0 || at + 1 + colours + height > strings.size()) {
            std::fprintf(stderr, "%s: not an XPM image at string %zu\n", argv[1], at);
            return 1;
        }
        std::map<std::string, std::array<uint8_t, 4>> palette;
        for (int i = 0; i < colours; ++i) {
            const std::string& line = strings[at + 1 + i];
            // The key is the first cpp characters of the line. The colour is the text after the
            // first " c " found from the key's last character onward.
            const std::string key = line.substr(0, cpp);
            const size_t c = line.find(" c ", cpp - 1);
            const std::string value = c == std::string::npos ? "" : line.substr(c + 3);
            std::array<uint8_t, 4> rgba{0, 0, 0, 0};
            unsigned r = 0, g = 0, b = 0;
            // "#RRGGBB" is read from its first six hex digits as an opaque colour. A value
            // starting with "None" stays transparent (0, 0, 0, 0). Any other value, such as a
            // colour name or "#RGB" (too short for the size check), stops the tool with an error.
            if (value.size() >= 7 && value[0] == '#' &&
                std::sscanf(value.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3) {
                rgba = {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b), 255};
            } else if (value.rfind("None", 0) != 0) {
                std::fprintf(stderr, "%s: colour '%s' not understood\n", argv[1], value.c_str());
                return 1;
            }
            // If a key appears twice, the later colour line replaces the earlier one.
            palette[key] = rgba;
        }
        std::vector<uint8_t> pixels;
        for (int y = 0; y < height; ++y) {
            const std::string& row = strings[at + 1 + colours + y];
            // For example, width 16 with two characters per pixel needs rows of exactly 32
            // characters.
            if (row.size() != static_cast<size_t>(width * cpp)) {
                std::fprintf(stderr, "%s: row %d has the wrong length\n", argv[1], y);
                return 1;
            }
            for (int x = 0; x < width; ++x) {
                // Each pixel is the next cpp characters of the row, looked up as a key.
                const auto colour = palette.find(row.substr(x * cpp, cpp));
                if (colour == palette.end()) {
                    std::fprintf(stderr, "%s: unknown pixel in row %d\n", argv[1], y);
                    return 1;
                }
                pixels.insert(pixels.end(), colour->second.begin(), colour->second.end());
            }
        }
        const std::string out = std::string(argv[2]) + std::to_string(width) + ".png";
        if (!WritePng(out, width, height, pixels)) return 1;
        ++written;
        // Moves past the values string, colour strings and rows to where the next image's values
        // string would be.
        at += 1 + colours + height;
    }
    // The tool fails when no image was written, for example when the input holds no quoted
    // strings.
    return written > 0 ? 0 : 1;
}
