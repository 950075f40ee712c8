// Paths that must not lead the program astray: a symbolic link in the folder
// of a category extraction, and groups that are not regular files (a FIFO, a
// socket, a device, a folder), opened through the real document and view.
#include "view_test_fixture.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "folder_picker_answer.h"
#include "resource.h"

namespace {

using Result = CQuarvoDoc::OpenResult;

// A link in the picked folder named like an entry is asked about, also when
// it leads nowhere, and never written through: "No" keeps it, "Yes to All"
// replaces the link itself by the entry's file.
TEST_F(ViewTest, CategoryExtractionNeverWritesThroughALinkInTheFolder) {
    ASSERT_EQ(Open(Write("LINKS.GRP", GroupBytes({{"A.MAP", "new-a"}}))), Result::Loaded);
    const struct {
        const char* name;
        bool targetExists;
        int answer;
    } cases[] = {
        {"dangling, no", false, IDNO},
        {"dangling, yes to all", false, IDC_YES_TO_ALL},
        {"to a file, no", true, IDNO},
        {"to a file, yes to all", true, IDC_YES_TO_ALL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir_ / c.name;
        const fs::path outside = dir_ / (std::string(c.name) + ".outside");
        fs::create_directories(folder);
        if (c.targetExists) WriteFile(outside, "outside");
        fs::create_symlink(outside, folder / "A.MAP");

        Select(Node("Map Files (.MAP)"));
        ModalAnswerer answers;
        answers.Interact(PickFolder(folder)).Return(c.answer);
        View().OnExtractFiletype();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.Unexpected(), 0);
        ASSERT_EQ(answers.SeenDialogs().size(), 2u);
        EXPECT_EQ(answers.SeenDialogs()[1].title, "Overwrite Existing File?");

        if (c.targetExists) EXPECT_EQ(ReadFile(outside), "outside");
        else EXPECT_FALSE(fs::exists(fs::symlink_status(outside)));
        const fs::file_status status = fs::symlink_status(folder / "A.MAP");
        if (c.answer == IDNO) {
            EXPECT_TRUE(fs::is_symlink(status));
        } else {
            EXPECT_TRUE(fs::is_regular_file(status));
            EXPECT_EQ(ReadFile(folder / "A.MAP"), "new-a");
        }
    }
}

// A socket bound at path; -1 when none can be made there.
int BindSocket(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string text = path.string();
    if (text.size() >= sizeof address.sun_path) return -1;
    std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A group that is not a regular file is refused at once with the
// access-denied message, without reading from it or waiting on it; the group
// that was open stays. A FIFO without a writer would block an open for good.
TEST_F(ViewTest, GroupThatIsNotARegularFileIsRefusedAtOnce) {
    ASSERT_EQ(Open(Write("KEEP.GRP", GroupBytes({{"A.TXT", "a"}}))), Result::Loaded);
    quarvo::GroupFile* handle = Document().GroupFile();

    const fs::path fifo = dir_ / "FIFO.GRP";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path fifoWithWriter = dir_ / "WRITER.GRP";
    ASSERT_EQ(::mkfifo(fifoWithWriter.c_str(), 0600), 0);
    const int writer = ::open(fifoWithWriter.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // Sockets have a short path limit: made in a folder of their own.
    char socketFolder[] = "/tmp/quarvo-sock-XXXXXX";
    ASSERT_NE(::mkdtemp(socketFolder), nullptr);
    const fs::path socketPath = fs::path(socketFolder) / "S.GRP";
    const int socketFd = BindSocket(socketPath);
    ASSERT_GE(socketFd, 0);
    fs::create_directory(dir_ / "FOLDER.GRP");

    for (const fs::path& path : {fifoWithWriter, socketPath, fs::path("/dev/null"), dir_ / "FOLDER.GRP", fifo}) {
        SCOPED_TRACE(path.string());
        ModalAnswerer answers;
        answers.Return(wxID_OK);
        EXPECT_EQ(Open(path), Result::NotOpened);
        ASSERT_EQ(answers.SeenDialogs().size(), 1u);
        EXPECT_EQ(answers.SeenDialogs()[0].message,
                  "Access to " + wxString::FromUTF8(fs::weakly_canonical(path).string()) + " was denied.");
        EXPECT_EQ(answers.SeenDialogs()[0].title, "Quarvo");
        EXPECT_EQ(frame_->GetTitle(), "KEEP.GRP - Quarvo");
        EXPECT_EQ(Texts(Node("Text Files (.TXT)")), (std::vector<std::string>{"A.TXT"}));
        EXPECT_EQ(Document().GroupFile(), handle);
    }
    ::close(writer);
    ::close(socketFd);
    fs::remove_all(socketFolder);
}

}  // namespace
