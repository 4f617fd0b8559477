// The pty maker: a raw pty that echoes nothing, and failures part way through that leave no
// descriptor open, in the maker and in the tests' PtyPair.
#include "pty/raw_pty.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <stdexcept>
#include <string>

#include "tests/support/pty_pair.h"

namespace kavrel::pty {
namespace {

// The lowest descriptor number free now: one more open descriptor moves it.
int lowest_free_descriptor() {
    const int probe = ::dup(STDIN_FILENO);
    ::close(probe);
    return probe;
}

// Runs `action` while only `free_slots` more descriptors may be opened, then lifts the limit.
void with_free_descriptors(int free_slots, const std::function<void()>& action) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit tight = saved;
    tight.rlim_cur = static_cast<rlim_t>(lowest_free_descriptor() + free_slots);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
    action();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &saved), 0);
}

TEST(RawPty, TheDeviceSideIsRawAndEchoesNothing) {
    std::optional<RawPty> made = open_raw_pty();
    ASSERT_TRUE(made);
    const Descriptor device(::open(made->device_path.c_str(), O_RDWR | O_NOCTTY));
    ASSERT_GE(device.get(), 0);
    const std::string sent = "LOAD\r\n\x03";
    ASSERT_EQ(::write(made->controller.get(), sent.data(), sent.size()),
              static_cast<ssize_t>(sent.size()));
    std::string received(sent.size(), '\0');
    ASSERT_EQ(::read(device.get(), received.data(), received.size()),
              static_cast<ssize_t>(sent.size()));
    EXPECT_EQ(received, sent);  // no line editing, no CR/LF translation, no signal characters
    pollfd echo{made->controller.get(), POLLIN, 0};
    EXPECT_EQ(::poll(&echo, 1, 50), 0) << "the pty echoed what was sent";
}

// The failure after the controlling side is open (its device side cannot be opened) and the
// failure before it; either way every descriptor made on the way is closed again.
TEST(RawPty, AFailurePartWayLeavesNoDescriptorOpen) {
    for (const int free_slots : {0, 1}) {
        const int before = lowest_free_descriptor();
        with_free_descriptors(free_slots, [] {
            errno = 0;
            EXPECT_FALSE(open_raw_pty());
            EXPECT_EQ(errno, EMFILE);
        });
        EXPECT_EQ(lowest_free_descriptor(), before) << free_slots << " free";
    }
}

TEST(PtyPair, AFailedConstructionLeavesNoDescriptorOpen) {
    for (const int free_slots : {0, 1}) {
        const int before = lowest_free_descriptor();
        with_free_descriptors(free_slots,
                              [] { EXPECT_THROW(testing::PtyPair pair, std::runtime_error); });
        EXPECT_EQ(lowest_free_descriptor(), before) << free_slots << " free";
    }
    testing::PtyPair working;  // and the limit lifted, a pair is made again
    EXPECT_GE(working.controller_fd(), 0);
}

TEST(Descriptor, ClosesOnceAndMovesItsOwnership) {
    const int before = lowest_free_descriptor();
    {
        Descriptor first(::dup(STDIN_FILENO));
        Descriptor second(std::move(first));
        EXPECT_EQ(first.get(), -1);
        Descriptor third;
        third = std::move(second);
        EXPECT_EQ(third.get(), before);
    }
    EXPECT_EQ(lowest_free_descriptor(), before);
}

}  // namespace
}  // namespace kavrel::pty
