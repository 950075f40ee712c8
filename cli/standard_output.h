#pragma once
// Standard output as a stream that remembers why a write failed, so that a
// reader that has gone (a closed pipe) can be told from a real failure.

#include <streambuf>
#include <vector>

#include "console.h"

namespace quarvo::cli {

class DescriptorOutput final : public std::streambuf {
public:
    explicit DescriptorOutput(int fd);
    DescriptorOutput(const DescriptorOutput&) = delete;
    DescriptorOutput& operator=(const DescriptorOutput&) = delete;
    ~DescriptorOutput() override;

    // The first failure; after it nothing more is written.
    OutputFailure Failure() const { return failure_; }
    bool Failed() const { return failed_; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize n) override;
    int sync() override;

private:
    bool WriteAll(const char* data, std::size_t n);
    bool Drain();

    int fd_;
    std::vector<char> buffer_;
    bool failed_ = false;
    OutputFailure failure_;
};

}  // namespace quarvo::cli
