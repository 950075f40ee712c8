// The part of the file layer that needs no system call of its own.
#include "file_layer.h"

#include <algorithm>

namespace quarvo {

std::size_t CopyThroughBuffer(GroupFile& from, OutputFile& to, std::size_t n, std::span<char> buffer) {
    std::size_t done = 0;
    while (done < n) {
        const std::size_t want = std::min(n - done, buffer.size());
        const std::size_t got = from.Read(buffer.data(), want);
        to.Write(buffer.data(), got);
        done += got;
        if (got < want) break;
    }
    return done;
}

}  // namespace quarvo
