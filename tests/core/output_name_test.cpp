// Which entry names can be output file names, by the rules of each platform:
// both tables run everywhere, since the rules are a parameter.
#include <gtest/gtest.h>

#include <string>

#include "output_name.h"
#include "test_doubles.h"

namespace quarvo {
namespace {

using test::PrintTo;
using P = NameProblem;

// Each row gives the expected problem under each rule set, and the label becomes the test name
// through the lambda at the end of the instantiation.
struct NameCase {
    const char* label;
    std::string name;  // raw, Windows-1252
    NameProblem posix;
    NameProblem windows;
};

// Each row runs once under PosixRules and once under WindowsRules.
class OutputNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(OutputNameTest, PosixRules) {
    // The rules are passed explicitly, so both columns are checked on every host.
    EXPECT_EQ(CheckOutputName(GetParam().name, NameRules::Posix).problem, GetParam().posix);
}

TEST_P(OutputNameTest, WindowsRules) {
    EXPECT_EQ(CheckOutputName(GetParam().name, NameRules::Windows).problem, GetParam().windows);
}

// POSIX rules refuse only empty names, "." and "..", and either slash, backslash included. Windows
// adds devices, reserved and control characters, and a trailing dot or space. A device is the part
// before the first dot, trailing spaces trimmed, matched in any case. COM and LPT take one digit
// 0-9 or the superscripts one to three, but not 0xBC or a second digit. Where two rules meet, the
// table expects ".." as DotName but "..." and "CON." as TrailingDotOrSpace, and "../EVIL.MAP" as
// Separator.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputNameTest,
    ::testing::Values(
        NameCase{"Ordinary", "E1L1.MAP", P::None, P::None},
        NameCase{"NoExtension", "README", P::None, P::None},
        NameCase{"LeadingDot", ".MAP", P::None, P::None},
        NameCase{"EightBit", "\xC9T\xC9.MAP", P::None, P::None},
        NameCase{"InnerSpace", "A B.MAP", P::None, P::None},
        // Refused on both platforms.
        NameCase{"Empty", "", P::Empty, P::Empty},
        NameCase{"Dot", ".", P::DotName, P::DotName},
        NameCase{"DotDot", "..", P::DotName, P::DotName},
        NameCase{"Slash", "MAPS/E1.MAP", P::Separator, P::Separator},
        NameCase{"Backslash", "MAPS\\E1.MAP", P::Separator, P::Separator},
        NameCase{"ParentEscape", "../EVIL.MAP", P::Separator, P::Separator},
        // Device names: any letter case, any extension, spaces before the dot.
        NameCase{"Con", "CON", P::None, P::DeviceName},
        NameCase{"ConMap", "CON.MAP", P::None, P::DeviceName},
        NameCase{"ConLower", "con.map", P::None, P::DeviceName},
        NameCase{"ConMixedCase", "cOn.Map", P::None, P::DeviceName},
        NameCase{"ConSpaceBeforeDot", "CON .MAP", P::None, P::DeviceName},
        NameCase{"ConSpacesBeforeDot", "CON   .MAP", P::None, P::DeviceName},
        NameCase{"ConTwoExtensions", "CON.TAR.GZ", P::None, P::DeviceName},
        NameCase{"Prn", "PRN.MAP", P::None, P::DeviceName},
        NameCase{"Aux", "aux.voc", P::None, P::DeviceName},
        NameCase{"Nul", "NUL.DAT", P::None, P::DeviceName},
        NameCase{"Com0", "COM0.MAP", P::None, P::DeviceName},
        NameCase{"Com1", "COM1.MAP", P::None, P::DeviceName},
        NameCase{"Com9", "com9", P::None, P::DeviceName},
        NameCase{"Lpt0", "LPT0.MAP", P::None, P::DeviceName},
        NameCase{"Lpt1", "LPT1.MAP", P::None, P::DeviceName},
        NameCase{"Lpt9", "lpt9.art", P::None, P::DeviceName},
        NameCase{"ComSuperscriptOne", "COM\xB9.MAP", P::None, P::DeviceName},
        NameCase{"ComSuperscriptTwo", "COM\xB2.MAP", P::None, P::DeviceName},
        NameCase{"ComSuperscriptThree", "com\xB3", P::None, P::DeviceName},
        NameCase{"LptSuperscriptOne", "LPT\xB9.MAP", P::None, P::DeviceName},
        NameCase{"LptSuperscriptTwo", "lpt\xB2.MAP", P::None, P::DeviceName},
        NameCase{"LptSuperscriptThree", "LPT\xB3", P::None, P::DeviceName},
        NameCase{"ConIn", "CONIN$.MAP", P::None, P::DeviceName},
        NameCase{"ConOut", "conout$", P::None, P::DeviceName},
        // Names that only look like devices.
        NameCase{"Com10", "COM10.MAP", P::None, P::None},
        NameCase{"ComLetter", "COMA.MAP", P::None, P::None},
        NameCase{"ComSuperscriptFour", "COM\xBC.MAP", P::None, P::None},  // 1/4, not a digit
        NameCase{"Console", "CONSOLE.MAP", P::None, P::None},
        NameCase{"DeviceLater", "ACON.MAP", P::None, P::None},
        NameCase{"DeviceAsExtension", "E1.CON", P::None, P::None},
        NameCase{"Conin", "CONIN.MAP", P::None, P::None},
        // Characters Windows does not allow.
        NameCase{"Less", "H<.MAP", P::None, P::ReservedCharacter},
        NameCase{"Greater", "H>.MAP", P::None, P::ReservedCharacter},
        NameCase{"LessGreater", "H<>.MAP", P::None, P::ReservedCharacter},
        NameCase{"Quote", "A\"B.MAP", P::None, P::ReservedCharacter},
        NameCase{"Bar", "A|B.MAP", P::None, P::ReservedCharacter},
        NameCase{"Question", "A?.MAP", P::None, P::ReservedCharacter},
        NameCase{"Star", "*.MAP", P::None, P::ReservedCharacter},
        NameCase{"Colon", "C:D.MAP", P::None, P::ReservedCharacter},
        NameCase{"DriveLike", "C:", P::None, P::ReservedCharacter},
        NameCase{"Byte1", "A\x01.MAP", P::None, P::ControlCharacter},
        NameCase{"Tab", "A\tB.MAP", P::None, P::ControlCharacter},
        NameCase{"LineFeed", "A\n.MAP", P::None, P::ControlCharacter},
        NameCase{"Byte31", "A\x1F.MAP", P::None, P::ControlCharacter},
        NameCase{"Delete", "A\x7F.MAP", P::None, P::None},  // allowed by Windows
        // A trailing dot or space, which Windows drops.
        NameCase{"TrailingDot", "A.MAP.", P::None, P::TrailingDotOrSpace},
        NameCase{"TrailingSpace", "A.MAP ", P::None, P::TrailingDotOrSpace},
        NameCase{"ThreeDots", "...", P::None, P::TrailingDotOrSpace},
        NameCase{"OnlySpace", " ", P::None, P::TrailingDotOrSpace},
        NameCase{"ConTrailingDot", "CON.", P::None, P::TrailingDotOrSpace}),
    [](const auto& info) { return std::string(info.param.label); });

// The reason names the character or the device, so the user can find the entry.
struct ReasonCase {
    const char* label;
    std::string name;
    // Holds the exact message NameProblemText gives for the Windows check of the name.
    std::string text;
};

class NameProblemTextTest : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(NameProblemTextTest, SaysWhy) {
    // Windows rules are used, so every problem kind in the table can arise.
    EXPECT_EQ(NameProblemText(CheckOutputName(GetParam().name, NameRules::Windows)), GetParam().text);
}

// The device message keeps the name's own case without the spaces and extension, so "con .map"
// gives con. The superscript byte 0xB9 comes back as the UTF-8 pair C2 B9 and a control byte as a
// \x escape. Of several reserved characters, only the first ("<" of "<>") is named.
INSTANTIATE_TEST_SUITE_P(
    Table, NameProblemTextTest,
    ::testing::Values(
        ReasonCase{"Empty", "", "the name is empty"},
        ReasonCase{"DotDot", "..", "the name stands for a folder, not a file"},
        ReasonCase{"Slash", "../EVIL.MAP", "it holds \"/\", which would put the file outside the folder"},
        ReasonCase{"Backslash", "A\\B.MAP", "it holds \"\\\", which would put the file outside the folder"},
        ReasonCase{"Device", "con .map", "con is a device on Windows, not a file"},
        ReasonCase{"SuperscriptDevice", "COM\xB9.MAP", "COM\xC2\xB9 is a device on Windows, not a file"},
        ReasonCase{"Reserved", "H<>.MAP", "it holds \"<\", which Windows does not allow in a file name"},
        ReasonCase{"Colon", "C:D.MAP", "it holds \":\", which Windows does not allow in a file name"},
        ReasonCase{"Control", "A\x1B.MAP",
                   "it holds the control character \\x1B, which Windows does not allow in a file name"},
        ReasonCase{"TrailingDot", "A.MAP.", "it ends in a dot, which Windows would drop and write another file"},
        ReasonCase{"TrailingSpace", "A.MAP ", "it ends in a space, which Windows would drop and write another file"}),
    [](const auto& info) { return std::string(info.param.label); });

// Without a rules argument the host's rules apply: CON.MAP is refused only on Windows, while a
// separator is refused on either.
TEST(OutputNameTest, ThePlatformsRulesAreTheDefault) {
#ifdef _WIN32
    EXPECT_EQ(CheckOutputName("CON.MAP").problem, NameProblem::DeviceName);
#else
    EXPECT_TRUE(CheckOutputName("CON.MAP").Ok());
#endif
    EXPECT_EQ(CheckOutputName("../EVIL.MAP").problem, NameProblem::Separator);
}

}  // namespace
}  // namespace quarvo
