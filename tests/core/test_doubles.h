#pragma once
// Test doubles of the core's seams: a byte source that watches how it is
// read, and an extraction sink that records what it is told and answers
// overwrite questions from a script.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "byte_source.h"
#include "extraction.h"
#include "file_error.h"
#include "group_directory.h"

namespace quarvo {

// Readable names in failure messages.
inline void PrintTo(DirectoryStatus s, std::ostream* os) {
    switch (s) {
    case DirectoryStatus::WrongSignature: *os << "WrongSignature"; return;
    case DirectoryStatus::Complete: *os << "Complete"; return;
    case DirectoryStatus::Incomplete: *os << "Incomplete"; return;
    }
    *os << "DirectoryStatus(" << static_cast<int>(s) << ")";
}

inline void PrintTo(ExtractOutcome o, std::ostream* os) {
    switch (o) {
    case ExtractOutcome::Completed: *os << "Completed"; return;
    case ExtractOutcome::ShortRead: *os << "ShortRead"; return;
    case ExtractOutcome::Cancelled: *os << "Cancelled"; return;
    }
    *os << "ExtractOutcome(" << static_cast<int>(o) << ")";
}

namespace test {

// Table rows print as their label in gtest's messages. Each test file brings
// it into its unnamed namespace (`using test::PrintTo;`) for ADL to find.
template <typename Case>
    requires requires(const Case& c) { std::string_view(c.label); }
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

// A ByteSource over bytes in memory that counts what it is asked for and what
// it delivers. A reader learns of the end only from a read that returns fewer
// bytes than asked; any read after that one fails the test.
class StrictMemorySource final : public ByteSource {
public:
    explicit StrictMemorySource(std::string_view bytes) : bytes_(bytes) {}

    std::size_t Read(void* buffer, std::size_t n) override {
        if (ended_) {
            ADD_FAILURE() << "Read(" << n << ") at position " << position_
                          << " after the source reported its end (length " << bytes_.size() << ")";
            return 0;
        }
        ++reads_;
        requested_ += n;
        const std::size_t take = std::min(n, bytes_.size() - position_);
        if (take > 0) std::memcpy(buffer, bytes_.data() + position_, take);
        position_ += take;
        if (take < n) ended_ = true;
        return take;
    }

    std::size_t Position() const { return position_; }    // bytes delivered so far
    std::size_t Requested() const { return requested_; }  // bytes asked for so far
    std::size_t Reads() const { return reads_; }
    bool Ended() const { return ended_; }
    std::size_t Length() const { return bytes_.size(); }

private:
    std::string_view bytes_;
    std::size_t position_ = 0;
    std::size_t requested_ = 0;
    std::size_t reads_ = 0;
    bool ended_ = false;
};

// What ReadGroupDirectory yielded.
struct DirectoryRead {
    DirectoryStatus status = DirectoryStatus::WrongSignature;
    std::vector<GroupEntry> entries;
};

inline DirectoryRead ReadDirectory(StrictMemorySource& source) {
    DirectoryRead result;
    result.status = ReadGroupDirectory(source, [&](const GroupEntry& e) { result.entries.push_back(e); });
    return result;
}

// An ExtractionSink that records every call and answers overwrite questions
// from a script; a question beyond the script fails the test (and cancels).
class RecordingSink final : public ExtractionSink {
public:
    RecordingSink() = default;
    explicit RecordingSink(std::deque<OverwriteAnswer> answers) : answers_(std::move(answers)) {}

    void SetProgress(int percent) override { progress.push_back(percent); }
    OverwriteAnswer AskOverwriteOwnOutput(const std::string& path) override {
        ownOutputQuestions.push_back(path);
        return AskOverwrite(path);
    }
    OverwriteAnswer AskOverwrite(const std::string& path) override {
        questions.push_back(path);
        if (answers_.empty()) {
            ADD_FAILURE() << "unexpected overwrite question about " << path;
            return OverwriteAnswer::Cancel;
        }
        const OverwriteAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    void ShowWarning(std::string_view text, std::string_view caption) override {
        warnings.emplace_back(std::string(text), std::string(caption));
    }
    void PassOver(std::string_view rawName, const NameCheck& why) override {
        passedOver.emplace_back(std::string(rawName), why.problem);
    }

    std::size_t UnusedAnswers() const { return answers_.size(); }

    std::vector<int> progress;
    std::vector<std::string> questions;           // every question, in order
    std::vector<std::string> ownOutputQuestions;  // those about a file of this batch
    std::vector<std::pair<std::string, NameProblem>> passedOver;  // raw name, why
    std::vector<std::pair<std::string, std::string>> warnings;  // text, caption

private:
    std::deque<OverwriteAnswer> answers_;
};

// Runs f, which must throw a FileException; checks its cause and text (the
// system's own error number shown when it fails).
template <typename F>
void ExpectFileError(F&& f, FileErrorCause cause, const std::string& text) {
    try {
        f();
        ADD_FAILURE() << "no FileException; expected \"" << text << "\"";
    } catch (const FileException& e) {
        EXPECT_EQ(e.Cause(), cause) << e.what() << " (system error " << e.OsError() << ")";
        EXPECT_EQ(std::string(e.what()), text);
    }
}

}  // namespace test
}  // namespace quarvo
