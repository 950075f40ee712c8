/*
 * Buffers output to a file descriptor in a 64 KiB buffer. overflow, xsputn, sync and the
 * destructor all empty it through Drain into WriteAll, which loops until every byte is written.
 * WriteAll records only the first failure, with its error code and whether the reader has gone.
 * Once failed_ is set, nothing more is written, and later output is lost as failure.
 */
#include "standard_output.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <stdlib.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace quarvo::cli {

// 64 * 1024 = 65,536 bytes.
DescriptorOutput::DescriptorOutput(int fd) : fd_(fd), buffer_(64 * 1024) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() { Drain(); }

bool DescriptorOutput::WriteAll(const char* data, std::size_t n) {
    while (n > 0 && !failed_) {
#ifdef _WIN32
        // _write keeps the descriptor's text or binary mode, as the C library's
        // own standard output does.
        const unsigned int part = n > 0x40000000u ? 0x40000000u : static_cast<unsigned int>(n);
        const int written = ::_write(fd_, data, part);
        if (written < 0) {
            const unsigned long code = _doserrno;
            failed_ = true;
            failure_.error = static_cast<int>(code);
            failure_.readerGone = errno == EPIPE || code == ERROR_BROKEN_PIPE || code == ERROR_NO_DATA;
            break;
        }
#else
        const ssize_t written = ::write(fd_, data, n);
        if (written < 0) {
            // A write interrupted by a signal is retried.
            if (errno == EINTR) continue;
            failed_ = true;
            failure_.error = errno;
            failure_.readerGone = errno == EPIPE;
            break;
        }
#endif
        // A partial write advances the data pointer and the loop writes the rest.
        data += written;
        n -= static_cast<std::size_t>(written);
    }
    return !failed_;
}

bool DescriptorOutput::Drain() {
    // pending is taken before setp resets the pointers. The buffer is then emptied even if the
    // write fails.
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return WriteAll(buffer_.data(), pending);
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    // An eof character only drains. Otherwise c goes into the freshly emptied buffer.
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize DescriptorOutput::xsputn(const char* data, std::streamsize n) {
    const auto size = static_cast<std::size_t>(n);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), data, size);
        pbump(static_cast<int>(size));
        return n;
    }
    // Larger than the room left: what is buffered first, then the rest at once.
    if (!Drain() || !WriteAll(data, size)) return 0;
    return n;
}

// Returning -1 makes ostream::flush set badbit, which is what RunCli tests.
int DescriptorOutput::sync() { return Drain() ? 0 : -1; }

}  // namespace quarvo::cli
