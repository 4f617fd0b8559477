// The device's CAT side against Rigmock's serial worker over a pty, and its reports of replies
// a radio may give.
#include <gtest/gtest.h>

#include <deque>

#include "simulator/cat_client.h"
#include "simulator/cat_lines.h"
#include "simulator/doppler.h"
#include "tests/rigmock/worker_harness.h"

namespace kavrel::sim {
namespace {

using namespace std::chrono_literals;
using rigmock::EventKind;
using rigmock::testing::WorkerRun;

struct Logged {
    std::vector<std::string> lines;
    // The callback keeps a pointer to this object, which must stay in place for as long as the
    // client may log.
    CatLog sink() {
        return [this](const std::string& line) { lines.push_back(line); };
    }
};

// Checks each kind while collecting. A reply of the wrong kind is still returned, so the caller's
// comparison shows it in its place.
std::vector<std::string> replies_of(const std::vector<CatExchange>& exchanges) {
    std::vector<std::string> replies;
    for (const CatExchange& exchange : exchanges) {
        EXPECT_EQ(exchange.kind, ReplyKind::Answer) << exchange.command << " " << exchange.reply;
        replies.push_back(exchange.reply);
    }
    return replies;
}

// The first cycle only polls and finds the radio's initial frequencies. The second sets both VFOs
// before polling, so its replies prove that the sets took effect.
TEST(CatClientAgainstRigmock, QueriesAreAnsweredAndDopplerSetsTuneTheRadio) {
    WorkerRun rigmock;
    ASSERT_TRUE(rigmock.wait_for_kind(EventKind::Opened));
    PtyCatLine line(rigmock.pty.controller_fd());
    Logged log;

    start_cat(line, log.sink());
    EXPECT_EQ(replies_of(run_cat_cycle(line, false, 0.0, log.sink())),
              (std::vector<std::string>{"FA00435640000;", "FB00145965000;", "MD2;"}));

    const PassFrequencies pass = doppler_at(42.0);
    const std::vector<CatExchange> steered = run_cat_cycle(line, true, 42.0, log.sink());
    // An answer to FA; or FB; has the same form as the set command, so frequency_command also
    // builds the expected replies.
    EXPECT_EQ(replies_of(steered),
              (std::vector<std::string>{frequency_command(Vfo::A, pass.downlink_hz),
                                        frequency_command(Vfo::B, pass.uplink_hz), "MD2;"}));
    ASSERT_TRUE(rigmock.wait_for_log("Kavrel → SIM: MD;"));
    // The worker must have ended before the radio's state is read directly below.
    rigmock.stop_and_join();

    EXPECT_EQ(rigmock.radio.frequencies[0], pass.downlink_hz);
    EXPECT_EQ(rigmock.radio.frequencies[1], pass.uplink_hz);
    EXPECT_EQ(rigmock.radio.ai, 0);
    // One AI0; over the start and two cycles: start_cat sends it and the cycles do not repeat it.
    EXPECT_EQ(rigmock.count_log("Kavrel → SIM: AI0;"), 1U);
    EXPECT_EQ(log.lines.front(), "CAT AI0; (set, no reply expected)");
    EXPECT_EQ(rigmock.count(EventKind::Error), 0U);
}

TEST(CatClientAgainstRigmock, SilenceIsReportedWithinTheLimitAndTheClientGoesOn) {
    WorkerRun rigmock;
    ASSERT_TRUE(rigmock.wait_for_kind(EventKind::Opened));
    // Only the worker stops; the pty stays open in rigmock, so the client writes to a line that
    // nobody serves.
    rigmock.stop_and_join();  // the radio is switched off
    PtyCatLine line(rigmock.pty.controller_fd());
    Logged log;

    const auto started = std::chrono::steady_clock::now();
    const std::vector<CatExchange> exchanges = run_cat_cycle(line, true, 0.0, log.sink());
    const auto spent = std::chrono::steady_clock::now() - started;

    ASSERT_EQ(exchanges.size(), POLL_QUERIES.size());
    for (const CatExchange& exchange : exchanges) {
        // Both outcomes are accepted: a query that went out without a reply, or one that could not
        // be sent.
        EXPECT_TRUE(exchange.kind == ReplyKind::Silence || exchange.kind == ReplyKind::Unsent)
            << describe_exchange(exchange);
    }
    // Each query may use up its whole limit: three times 500 ms, plus one second of slack, makes
    // 2.5 s.
    EXPECT_LT(spent, CAT_REPLY_LIMIT * POLL_QUERIES.size() + 1s);
    // Two lines for the frequency sets that steering adds, then one for each query.
    EXPECT_EQ(log.lines.size(), 2 + POLL_QUERIES.size());
}

// A radio that answers from a script, one entry per command that expects a reply.
class ScriptedLine final : public CatLine {
  public:
    explicit ScriptedLine(std::deque<std::string> replies) : replies_(std::move(replies)) {}
    bool write(const std::string& bytes) override {
        written.push_back(bytes);
        return true;
    }
    // Ignores the time limit and returns at once. A used-up script gives an empty reply, which
    // counts as silence.
    std::string read_reply(std::chrono::milliseconds) override {
        std::string reply = replies_.empty() ? std::string() : replies_.front();
        if (!replies_.empty()) {
            replies_.pop_front();
        }
        return reply;
    }
    // No unasked bytes, so the log holds lines for the queries alone.
    std::string take_waiting() override { return {}; }
    std::vector<std::string> written;

  private:
    std::deque<std::string> replies_;
};

TEST(CatClientReports, RefusalMalformedReplyAndSilenceAreNamedAndPollingGoesOn) {
    // Answers FA;, FB; and MD; in turn. "FB12;" is complete but has too few digits, so it is
    // malformed; "MD" lacks the closing semicolon, so it counts as silence despite its bytes.
    ScriptedLine line({"?;", "FB12;", "MD"});
    Logged log;
    const std::vector<CatExchange> exchanges = run_cat_cycle(line, false, 0.0, log.sink());

    ASSERT_EQ(exchanges.size(), 3U);
    EXPECT_EQ(exchanges[0].kind, ReplyKind::Refused);
    EXPECT_EQ(exchanges[1].kind, ReplyKind::Malformed);
    EXPECT_EQ(exchanges[2].kind, ReplyKind::Silence);
    EXPECT_EQ(line.written, POLL_QUERIES);
    ASSERT_EQ(log.lines.size(), 3U);
    // Searched for rather than compared, since the line goes on with a measured time. The silence
    // line below states the fixed limit and can be compared whole.
    EXPECT_NE(log.lines[0].find("CAT FA; -> ?; (the radio refused the command) after"),
              std::string::npos);
    EXPECT_NE(log.lines[1].find("CAT FB; -> malformed reply \"FB12;\" after"), std::string::npos);
    EXPECT_EQ(log.lines[2], "CAT MD; -> no reply within 500 ms (incomplete: \"MD\")");
}

}  // namespace
}  // namespace kavrel::sim
