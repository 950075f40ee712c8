/*
 * Serves reads of any size from one heap buffer that is refilled from the group file only when
 * emptied, so many short directory reads share a single file read.
 */
#include "group_file_source.h"

#include <algorithm>
#include <cstring>

namespace quarvo {

GroupFileSource::GroupFileSource(GroupFile& file, std::size_t bufferSize)
    : file_(file), buffer_(new char[bufferSize]), capacity_(bufferSize) {}

std::size_t GroupFileSource::Read(void* buffer, std::size_t n) {
    auto* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < n) {
        if (begin_ == end_) {
            if (atEnd_) break;
            end_ = file_.Read(buffer_.get(), capacity_);
            begin_ = 0;
            // A fill shorter than the buffer is taken as the end of the file; once the buffer
            // drains, no further file read is tried.
            if (end_ < capacity_) atEnd_ = true;
            if (end_ == 0) break;
        }
        const std::size_t take = std::min(n - done, end_ - begin_);
        std::memcpy(out + done, buffer_.get() + begin_, take);
        begin_ += take;
        done += take;
    }
    return done;
}

}  // namespace quarvo
