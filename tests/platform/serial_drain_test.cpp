// Waiting for a port's output queue to empty, on a port whose queue the test
// empties (or not) call by call.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>

#include "lumicast/platform/serial_port.h"

namespace lumicast {
namespace {

// The output queue reports the given answers in turn, the last one for ever.
class QueueingPort final : public SerialPort {
public:
    // Needs at least one answer, because bytesWaitingOut() reads the front without a check.
    explicit QueueingPort(std::deque<SerialCount> answers) : answers_(std::move(answers)) {}
    [[nodiscard]] const std::string& device() const override { return device_; }
    [[nodiscard]] bool isOpen() const override { return true; }
    [[nodiscard]] bool modemControlApplicable() const override { return true; }
    SerialCount read(std::span<std::uint8_t>) override { return {}; }
    SerialCount write(std::span<const std::uint8_t>) override { return {}; }
    SerialCount bytesWaitingIn() override { return {}; }
    SerialCount bytesWaitingOut() override {
        ++queries;
        const SerialCount answer = answers_.front();
        // The last answer is kept, so a drain that asks again gets the same one and the deque
        // never runs empty.
        if (answers_.size() > 1) answers_.pop_front();
        return answer;
    }
    SerialError purge(SerialPurge) override { return {}; }
    void close() override {}
    int queries = 0;

private:
    std::string device_ = "queue";
    std::deque<SerialCount> answers_;
};

SerialCount Waiting(std::size_t count) {
    SerialCount c;
    c.count = count;
    return c;
}

TEST(SerialDrainTest, WaitsForAnEmptyQueueButNoLongerThanTheTimeout) {
    using namespace std::chrono;
    {
        SCOPED_TRACE("the queue empties");
        // Three answers and exactly three queries: the drain returns on the first zero and does
        // not ask once more.
        QueueingPort port({Waiting(300), Waiting(120), Waiting(0)});
        const SerialCount left = port.drainOutput(milliseconds(5000));
        EXPECT_TRUE(left.ok());
        EXPECT_EQ(left.count, 0u);
        EXPECT_EQ(port.queries, 3);
    }
    {
        SCOPED_TRACE("the line never takes the rest");
        QueueingPort port({Waiting(50)});
        // A steady clock, so a change of the system time cannot distort the measurement.
        const auto start = steady_clock::now();
        const SerialCount left = port.drainOutput(milliseconds(60));
        const auto waited = duration_cast<milliseconds>(steady_clock::now() - start);
        EXPECT_TRUE(left.ok());
        // A timeout is no error: the caller learns from the count that 50 bytes are still queued.
        EXPECT_EQ(left.count, 50u);
        EXPECT_GE(waited.count(), 60);
        // A wide upper bound, so a busy machine does not fail the test.
        EXPECT_LT(waited.count(), 1000);
    }
    {
        SCOPED_TRACE("the queue cannot be asked");
        SerialCount failed;
        failed.error.kind = SerialErrorKind::SystemError;
        QueueingPort port({Waiting(10), failed});
        // The failure ends the wait at once. Had the drain retried within its five seconds, the
        // repeated answer would have pushed the queries above two.
        const SerialCount left = port.drainOutput(milliseconds(5000));
        EXPECT_EQ(left.error.kind, SerialErrorKind::SystemError);
        EXPECT_EQ(port.queries, 2);
    }
}

}  // namespace
}  // namespace lumicast
