/*
 * Encodes a row-major RGBA buffer as PNG file bytes with libpng's simplified write-to-memory API.
 * It first checks that the buffer size matches the dimensions, then makes one call to measure the
 * output and a second to write it.
 */
#include "png_writer.h"

#include <png.h>

#include <stdexcept>
#include <string>

#include "translation.h"

namespace quarvo::cli {

std::vector<std::uint8_t> EncodeRgbaPng(std::span<const std::uint8_t> rgba, int width, int height) {
    // A 2 by 3 picture must have exactly 24 bytes. Any other size is rejected before libpng is
    // touched.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        throw std::invalid_argument("PNG picture of the wrong size");
    // The simplified API keeps libpng's longjmp error handling inside libpng.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // The stride is width * 4 one-byte components, with no padding between rows.
    const auto stride = static_cast<png_int_32>(width) * 4;
    const auto fail = [&image]() {
        // The reason is copied before png_image_free releases the image.
        std::string reason = image.message[0] ? std::string(image.message) : Tr("unknown reason");
        png_image_free(&image);
        return std::runtime_error(TrFormat("The PNG picture could not be encoded: %s.", reason));
    };

    // A first pass measures, the second writes.
    png_alloc_size_t size = 0;
    // With a null buffer, this call only stores the required byte count in size.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), stride, nullptr)) throw fail();
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), stride, nullptr)) throw fail();
    // The size may shrink to the number of bytes actually written.
    bytes.resize(size);
    return bytes;
}

}  // namespace quarvo::cli
