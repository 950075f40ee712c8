#pragma once
// What the directory reader needs of a file: read up to n bytes.

#include <cstddef>

namespace quarvo {

class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Reads up to n bytes into buffer; returns how many were read. Fewer than
    // n means the end of the data was reached.
    virtual std::size_t Read(void* buffer, std::size_t n) = 0;
};

}  // namespace quarvo
