#pragma once
// Numbers stored least significant byte first, as group directories and art
// files hold them. Callers check the bounds: these read without checking.

#include <cstdint>

namespace quarvo {

inline std::uint16_t ReadUint16Le(const unsigned char* p) noexcept {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

inline std::uint32_t ReadUint32Le(const unsigned char* p) noexcept {
    return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

inline std::int16_t ReadInt16Le(const unsigned char* p) noexcept { return static_cast<std::int16_t>(ReadUint16Le(p)); }

inline std::int32_t ReadInt32Le(const unsigned char* p) noexcept { return static_cast<std::int32_t>(ReadUint32Le(p)); }

}  // namespace quarvo
