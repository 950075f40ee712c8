#pragma once
// A buffered ByteSource over a group file, so the directory's 12- and 4-byte
// reads cost no system call each.

#include <memory>

#include "byte_source.h"
#include "file_layer.h"

namespace quarvo {

class GroupFileSource final : public ByteSource {
public:
    explicit GroupFileSource(GroupFile& file, std::size_t bufferSize = 64 * 1024);
    std::size_t Read(void* buffer, std::size_t n) override;

private:
    GroupFile& file_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEnd_ = false;
};

}  // namespace quarvo
