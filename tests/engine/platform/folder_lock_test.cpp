// Tests: engine/platform/folder_lock.cpp
#include "engine/platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "support/temp_dir.h"

namespace engine {
namespace {

// Checks that a FolderLock has one holder at a time, within a process and between two, and that
// the folder is free again once the holder is destroyed or killed. A refused lock throws
// FolderInUse, whose message holds the folder's path.
TEST(FolderLock, OneHolderAtATimeAndTheFolderIsNamed) {
    game::TempDir dir;
    const auto folder = dir.path() / "data";
    {
        FolderLock first(folder);
        try {
            FolderLock second(folder);
            FAIL() << "two holders";
        } catch (const FolderInUse& e) {
            EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(FolderLock again(folder));
}

TEST(FolderLock, AKilledHolderLeavesTheFolderFree) {
    game::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        FolderLock held(dir.path());
        char byte = 1;
        // The byte tells the parent that the lock is held; without it the parent could try first
        // and find the folder free.
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        for (;;) pause();
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_THROW(FolderLock taken(dir.path()), FolderInUse);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    EXPECT_NO_THROW(FolderLock free(dir.path()));
    close(ready[0]);
    close(ready[1]);
}

}  // namespace
}  // namespace engine
