// Tests: engine/platform/desktop/analytics_file.cpp
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/platform.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A disk that fills in the middle of a line: a file-size limit lets a write through up to the
// limit and fails the rest, as a full disk does.
TEST(AnalyticsFile, ALineLandsWholeOrNotAtAll) {
    struct Case {
        std::string label;
        std::string before;    // the file's bytes before the writes
        std::string expected;  // after a line that does not fit and one that does
    };
    const std::string tooLong(40, 'x'), fits = "{\"ok\":1}\n";
    const Case cases[] = {
        {"after whole lines", "{\"a\":1}\n", "{\"a\":1}\n" + fits},
        {"after a line a crash cut", "{\"a\":", "{\"a\":\n" + fits},
        {"in an empty file", "", fits},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        game::TempDir dir;
        const std::filesystem::path file = dir.path() / "analytics.jsonl";
        std::ofstream(file, std::ios::binary) << c.before;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            const rlim_t limit = c.before.size() + 1 + fits.size();
            const rlimit r{limit, limit};
            if (setrlimit(RLIMIT_FSIZE, &r) != 0) _exit(3);
            const bool refused = !WriteAnalyticsLine(file, tooLong + "\n").empty();
            const bool written = WriteAnalyticsLine(file, fits).empty();
            _exit(refused && written ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the first write failed, the second landed";
        EXPECT_EQ(Bytes(file), c.expected);
    }
}

}  // namespace
}  // namespace engine
