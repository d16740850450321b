// The settings file under `kill -9`: a game killed at any moment while it writes leaves
// a file that reads whole and holds every value whose write had returned.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <random>

#include "engine/settings/settings.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/temp_resources.hpp"

namespace cradle {
namespace {

TEST(SettingsCrash, AGameKilledWhileWritingLosesNothingThatWasWritten) {
    testing::TempFolder folder;
    const auto file = folder.path() / "settings.txt";
    testing::LogCapture warnings;
    std::mt19937 pauses(12345);
    int lastAcknowledged = 0;
    for (int round = 0; round < 40; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The child writes ever larger values and says each one once it is written.
            ::close(pipeEnds[0]);
            Settings& settings = Settings::instance();
            settings.open(file);
            for (int value = settings.getInt("sound_1") + 1;; ++value) {
                settings.setInt("sound_1", value);
                settings.setBool("LoadDress", value % 2 == 0);
                if (::write(pipeEnds[1], &value, sizeof value) != sizeof value) ::_exit(1);
            }
        }
        ::close(pipeEnds[1]);
        // Let it write a while (a few writes, each with its fsync), then kill it mid-way.
        int value = 0;
        int wanted = 1 + static_cast<int>(pauses() % 5);
        for (int heard = 0; heard < wanted && ::read(pipeEnds[0], &value, sizeof value) == sizeof value;
             ++heard)
            lastAcknowledged = value;
        ::usleep(static_cast<useconds_t>(pauses() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (::read(pipeEnds[0], &value, sizeof value) == sizeof value) lastAcknowledged = value;
        ::close(pipeEnds[0]);

        Settings::instance().open(file);
        SCOPED_TRACE(round);
        EXPECT_TRUE(warnings.warnings().empty()) << warnings.warnings().front();
        EXPECT_GE(Settings::instance().getInt("sound_1"), lastAcknowledged);
        ASSERT_GT(lastAcknowledged, 0);
    }
    Settings::instance().close();
}

}  // namespace
}  // namespace cradle
