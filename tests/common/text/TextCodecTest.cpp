/*
 * Checks conversion between UTF-8 and windows-1250 both ways and the helpers that read and
 * atomically write whole files. The codec tests run tables of CodecCase through SCOPED_TRACE, so a
 * failure names its case. FileBytesTest gives each test one empty folder, made in SetUp and
 * removed in TearDown, where writes are checked for content, mode, leftover temporary files and
 * failures that return zero.
 */
#include "common/text/FileBytes.h"
#include "common/text/TextCodec.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>

namespace {

// One text as its UTF-8 bytes and as the windows-1250 bytes expected for it; both are std::string,
// so bytes above 0x7F stay exactly as written.
struct CodecCase {
    const char* name;
    std::string utf8;
    std::string cp1250;
};

// Pairs that convert both ways.
TEST(TextCodec, ConvertsRomanianLettersBothWays)
{
    const CodecCase cases[] = {
        {"ascii", "Padurea 12 <&>", "Padurea 12 <&>"},
        {"empty", "", ""},
        {"a breve, a/i circumflex", "\xC4\x83\xC3\xA2\xC3\xAE\xC4\x82\xC3\x82\xC3\x8E", "\xE3\xE2\xEE\xC3\xC2\xCE"},
        {"s and t cedilla", "\xC5\x9F\xC5\xA3\xC5\x9E\xC5\xA2", "\xBA\xFE\xAA\xDE"},
        {"euro sign", "\xE2\x82\xAC", "\x80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pair is checked in both directions, so every case here must map one to one; the
        // empty case checks that empty input gives empty output.
        EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250);
        EXPECT_EQ(Cp1250ToUtf8(c.cp1250), c.utf8);
    }
}

TEST(TextCodec, ReplacesWhatWindows1250CannotHold)
{
    // Only Utf8ToCp1250 is checked here because these conversions lose information: converting
    // back would give '?' or the cedilla letters, not the input.
    const CodecCase cases[] = {
        // Comma-below letters fold to the cedilla letters windows-1250 holds.
        {"s and t comma below", "\xC8\x99\xC8\x9B\xC8\x98\xC8\x9A", "\xBA\xFE\xAA\xDE"},
        {"cjk letter, one ? per character", "a\xE4\xB8\xAD" "b", "a?b"},
        {"emoji", "x\xF0\x9F\x8C\xB2y", "x?y"},
        {"stray continuation byte", "a\x80" "b", "a?b"},
        {"cut sequence keeps the next byte", "a\xC3" "b", "a?b"},
        {"cut at the end", "ab\xE2\x82", "ab?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8ToCp1250(c.utf8), c.cp1250);
    }
    // 0x81 is unassigned in windows-1250.
    EXPECT_EQ(Cp1250ToUtf8("a\x81" "b"), "a?b");
}

TEST(TextCodec, LongTextsConvertWhole)
{
    std::string utf8;
    std::string cp1250;
    // 100000 rounds give 300000 UTF-8 bytes against 200000 windows-1250 bytes, so a result cut
    // short at any point fails the comparison.
    for (int i = 0; i < 100000; ++i) {
        utf8 += "\xC4\x83x";
        cp1250 += "\xE3x";
    }
    EXPECT_EQ(Utf8ToCp1250(utf8), cp1250);
    EXPECT_EQ(Cp1250ToUtf8(cp1250), utf8);
}

class FileBytesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id in the name keeps concurrent runs of the test binary in separate folders.
        m_dir = std::filesystem::temp_directory_path() /
                ("tarvo_filebytes_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }
    std::filesystem::path m_dir;
};

TEST_F(FileBytesTest, AtomicWriteReplacesWholeFileWithGivenMode)
{
    const std::string path = (m_dir / "a.cfg").string();
    ASSERT_EQ(WriteFileAtomically(path, "first", 0644), 1);
    // The second write holds an embedded NUL, built with an explicit length of 3 so it is not cut
    // there, and asks for a narrower mode, so both content and mode must come from the latest
    // write.
    ASSERT_EQ(WriteFileAtomically(path, std::string("x\0y", 3), 0600), 1);
    std::string bytes;
    ASSERT_EQ(ReadFileBytes(path, bytes), 1);
    EXPECT_EQ(bytes, std::string("x\0y", 3));
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Exactly one entry means the write's temporary file was renamed into place or removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir), {}), 1) << "no temporary left";
}

// A pipe (a program's standard input, a shell's process substitution) cannot be read at an
// offset: it is read to its end all the same, through its path and as an open file, also when
// it holds more than one read takes.
TEST_F(FileBytesTest, PipesAreReadToTheirEnd)
{
    std::string written;
    // Each line carries its own number, so a lost or repeated chunk changes the bytes compared
    // below.
    for (int i = 0; written.size() < 200000; ++i)
        written += "<linie nr=\"" + std::to_string(i) + "\">Ocolul Silvic \xC8\x98tefan</linie>\n";
    const struct {
        const char* name;
        int (*read)(int fd, std::string& bytes);
    } readers[] = {
        {"path", [](int fd, std::string& bytes) { return ReadFileBytes("/dev/fd/" + std::to_string(fd), bytes); }},
        {"open file", [](int fd, std::string& bytes) { return ReadFileBytes(fd, bytes); }},
    };
    for (const auto& r : readers) {
        SCOPED_TRACE(r.name);
        int ends[2] = {-1, -1};
        ASSERT_EQ(::pipe(ends), 0);
        // The writer runs in its own thread because this much data can fill the pipe, and the
        // write would then block with no reader running.
        std::thread writer([&] {
            // A reader that stops early leaves this write failing (EPIPE) rather than the test killed.
            sigset_t brokenPipe;
            sigemptyset(&brokenPipe);
            sigaddset(&brokenPipe, SIGPIPE);
            pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
            for (std::string_view left = written; !left.empty();) {
                const ssize_t n = ::write(ends[1], left.data(), left.size());
                if (n <= 0)
                    break;
                left.remove_prefix(static_cast<std::size_t>(n));
            }
            ::close(ends[1]);
        });
        std::string bytes;
        // The reader sees end of file only once the writer thread has closed its end.
        EXPECT_EQ(r.read(ends[0], bytes), 1);
        ::close(ends[0]);
        writer.join();
        EXPECT_EQ(bytes.size(), written.size());
        // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing both 200000-byte
        // strings.
        EXPECT_TRUE(bytes == written);
    }
}

TEST_F(FileBytesTest, FailuresReportZero)
{
    // The buffer starts non-empty to check that a failed read clears it.
    std::string bytes = "stale";
    EXPECT_EQ(ReadFileBytes((m_dir / "missing").string(), bytes), 0);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(WriteFileAtomically((m_dir / "no" / "such" / "dir").string(), "x", 0600), 0);
    // A regular file where a folder should be makes the write fail even for root.
    std::ofstream(m_dir / "plain") << "x";
    EXPECT_EQ(WriteFileAtomically((m_dir / "plain" / "a.cfg").string(), "x", 0600), 0);
    // An empty path fails as well, returning 0 like the other failures.
    EXPECT_EQ(WriteFileAtomically("", "x", 0600), 0);
}

} // namespace
