// Standard output's failures: the stream buffer that keeps why a write failed,
// and what the tool makes of it. Runs on Windows too, where a closed pipe is
// told by the system's own error codes.
#include "standard_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "file_messages.h"
#include "run.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace quarvo::cli {
namespace {

// Owns both ends of an anonymous pipe. A value of -1 marks an end as closed, so Close, ReadAll and
// the destructor can run in any order without closing a descriptor twice.
struct Pipe {
    int read = -1, write = -1;
    Pipe() {
        int fds[2];
#ifdef _WIN32
        // On Windows, _pipe needs a buffer size, here 64 KiB, and binary mode, so that bytes such
        // as '\n' pass through unchanged.
        if (::_pipe(fds, 1 << 16, _O_BINARY) != 0) throw std::runtime_error("no pipe");
#else
        if (::pipe(fds) != 0) throw std::runtime_error("no pipe");
#endif
        read = fds[0];
        write = fds[1];
    }
    // Takes the descriptor by reference and sets it to -1, so a later Close of the same end does
    // nothing.
    static void Close(int& fd) {
        if (fd < 0) return;
#ifdef _WIN32
        ::_close(fd);
#else
        ::close(fd);
#endif
        fd = -1;
    }
    // Closes the write end first. While any write end is open, read waits for more data instead of
    // returning 0, so the loop would never end. The loop stops when read reports end of input (0)
    // or an error (negative).
    std::string ReadAll() {
        Close(write);
        std::string text;
        char buffer[4096];
        for (;;) {
#ifdef _WIN32
            const int n = ::_read(read, buffer, sizeof buffer);
#else
            const auto n = ::read(read, buffer, sizeof buffer);
#endif
            if (n <= 0) break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }
    ~Pipe() {
        Close(read);
        Close(write);
    }
};

// The buffer and stream live in an inner block, so they are gone before the pipe is read back. The
// 10000-byte block checks that a long write arrives whole and after the short text before it.
TEST(DescriptorOutput, PassesTheBytesThroughInOrder) {
    Pipe pipe;
    {
        DescriptorOutput buffer(pipe.write);
        std::ostream out(&buffer);
        out << "list" << ' ' << 42 << '\n';
        const std::string block(10000, 'b');  // more than fits at once in a small write
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
        out << "end";
        // flush returning true means the stream stayed good, and Failed() shows the buffer
        // recorded no failure of its own.
        EXPECT_TRUE(out.flush());
        EXPECT_FALSE(buffer.Failed());
    }
    EXPECT_EQ("list 42\n" + std::string(10000, 'b') + "end", pipe.ReadAll());
}

// Closing the read end before anything is written makes the first write to the pipe fail. The test
// checks that the buffer records both that the reader has gone and a nonzero system error.
TEST(DescriptorOutput, TellsAReaderThatHasGone) {
#ifndef _WIN32
    // The tool ignores SIGPIPE; so must the test, to see the write fail.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
#endif
    Pipe pipe;
    // Close clears pipe.read to -1, so the destructor does not close it again.
    Pipe::Close(pipe.read);
    DescriptorOutput buffer(pipe.write);
    std::ostream out(&buffer);
    out << "header\n";
    // flush forces the bytes to the descriptor, so the write and its failure happen here.
    EXPECT_FALSE(out.flush());
    EXPECT_TRUE(buffer.Failed());
    EXPECT_TRUE(buffer.Failure().readerGone);
    EXPECT_NE(0, buffer.Failure().error);
#ifndef _WIN32
    // Restores the earlier SIGPIPE handling, so later tests in the same process are not affected.
    std::signal(SIGPIPE, previous);
#endif
}

// A stream whose every write fails, as standard output does once it has.
class FailingBuffer : public std::streambuf {
protected:
    // A default-constructed streambuf has no put area, so every character goes through overflow.
    // Returning eof therefore fails each write.
    int_type overflow(int_type) override { return traits_type::eof(); }
};

#ifdef _WIN32
// A disk-full code is an error that is not a closed pipe. With it, the cases tell the readerGone
// flag apart from the error value.
constexpr int kDiskFull = ERROR_DISK_FULL;
#else
constexpr int kDiskFull = ENOSPC;
#endif

// The lambda given to outFailure captures nothing. It reads the current case's failure through
// this global, which is set just before it.
OutputFailure g_failure;

// Runs --version against an output that refuses every byte, so outFailure alone decides the
// result. A gone reader ends with kExitReaderGone and prints nothing, even with an error code.
// Otherwise the status is kExitError, and the message carries the system's reason only when the
// code is nonzero.
TEST(RunCli, AFailedStandardOutputEndsQuietlyOnlyWhenItsReaderHasGone) {
    const struct {
        OutputFailure failure;
        int status;
        std::string err;
    } cases[] = {
        {{kDiskFull, true}, kExitReaderGone, ""},
        {{kDiskFull, false}, kExitError, "quarvo-cli: standard output: cannot write: " + SystemReason(kDiskFull) + "\n"},
        {{0, false}, kExitError, "quarvo-cli: standard output: cannot write\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        FailingBuffer failing;
        std::ostream out(&failing);
        std::ostringstream err;
        Console console{out, err};
        g_failure = c.failure;
        console.outFailure = [] { return g_failure; };
        const std::vector<std::string> args = {"--version"};
        EXPECT_EQ(c.status, RunCli(args, console));
        EXPECT_EQ(c.err, err.str());
    }
}

// On Windows the reason only has to be non-empty, free of CR and LF, and without a final period.
// Elsewhere it must equal strerror's text exactly.
TEST(SystemReason, IsTheSystemsOwnTextOnOneLine) {
#ifdef _WIN32
    const std::string reason = SystemReason(ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(std::string::npos, reason.find_first_of("\r\n"));
    EXPECT_NE('.', reason.back());
#else
    EXPECT_EQ(std::strerror(ENOENT), SystemReason(ENOENT));
#endif
}

}  // namespace
}  // namespace quarvo::cli
