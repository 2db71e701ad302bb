/*
 * Runs one phone's connection to the relay on a thread of its own. Each attempt finds the relay,
 * connects and runs a Session until it ends, then picks the wait before the next. Other threads
 * reach the running session only through the outbox and the wakeup; the session empties the
 * outbox, seals the values and sends them. Arrivals go through the protocol, whose steps set
 * presence, send replies or hand an ask to its handler.
 */
#include "app/phone/line/line.hpp"

#include "app/core/detached_thread.hpp"
#include "app/phone/line/line_protocol.hpp"
#include "app/platform/crypto.hpp"
#include "app/platform/websocket.hpp"
#include "base/scope_exit.hpp"

namespace quillet::phone {
namespace {

using namespace std::chrono_literals;
using Arrival = WebSocket::Arrival;

constexpr LineCipher kCipher{random_bytes, hkdf_sha256, aes_gcm_seal, aes_gcm_open};
constexpr auto kWaitWithoutRelay = 1h;
constexpr auto kWaitAfterException = 3min;
constexpr std::uint32_t kTakenOverStatus = 4001;

/// What an arrival that is no message says about the connection's end.
Result<void> ending_of(const Arrival& arrival) {
    if (arrival.kind == Arrival::Kind::too_large) return fail("more came than it should");
    if (arrival.kind == Arrival::Kind::broken) return fail(fmt::format("the line broke ({})", arrival.code));
    if (arrival.code == kTakenOverStatus) return fail("another computer uses this line");
    // A plain close counts as success, so attempt logs nothing for it.
    return {};
}

}  // namespace

/// One connection, on the line's thread.
class Line::Session final : public AskingLine {
public:
    Session(Line& line, WebSocket& socket)
        : line_(line), socket_(socket), protocol_(kCipher, line.secret_), pulse_(now()) {}

    Result<void> run() {
        // The first arrival's wake is kept for this wait, however early it came.
        while (!ending_ && line_.wakeup_.wait_for(pulse_.rest(now()))) {
            if (const std::optional<Arrival> arrival = socket_.take()) hear(*arrival);
            // The queue is swapped out under a short lock and sent without it, so say never waits
            // for the network. The optional is certain to be filled here: line_session fills it
            // before run and empties it afterwards.
            const std::vector<Json> queued = std::exchange(**line_.outbox_.lock(), {});
            for (const Json& value : queued)
                reply(value);
            // Comes after hear, so that an arrival from this round counts before the silence is
            // judged.
            keep_alive();
        }
        // No ending was recorded if the wait itself returned false, and that counts as success.
        return ending_.value_or(Result<void>());
    }

    const std::string& phone_id() const override { return line_.phone_id_; }
    void has_seen(std::string_view request_id) override { line_.presence_.note_seen(request_id); }

    void reply(const Json& value) override {
        if (ending_) return;
        // There are three outcomes: a value that is too long is logged and the line goes on, a
        // value without keys is dropped, and a frame is sent.
        const auto frame = protocol_.seal(value);
        if (!frame) return line_.needs_.log.write_log("line: {}", frame.error().text);
        if (*frame) check_sent(socket_.send_binary(**frame));
    }

private:
    SteadyTime now() const { return line_.needs_.clock.steady(); }

    void hear(const Arrival& arrival) {
        // Whatever arrives proves the connection alive, even a text that the protocol then
        // ignores.
        pulse_.heard(now());
        if (arrival.kind == Arrival::Kind::text) return follow(protocol_.on_text(arrival.bytes));
        if (arrival.kind == Arrival::Kind::binary) return follow(protocol_.on_binary(arrival.bytes));
        ending_ = ending_of(arrival);
    }

    // Presence is set before the ask is handled. The handler is called on this thread, so nothing
    // is heard or pinged until it returns.
    void follow(const Result<LineProtocol::Step>& step) {
        if (!step) return end(step.error());
        if (step->here) line_.presence_.set_here(*step->here);
        if (step->reply) check_sent(socket_.send_text(*step->reply));
        if (step->ask) line_.needs_.asks.handle_remote_ask(*this, *step->ask);
    }

    void keep_alive() {
        if (ending_) return;
        if (pulse_.dead(now())) return end({"the line was cut"});
        if (pulse_.take_ping(now())) check_sent(socket_.send_text("ping"));
    }

    void check_sent(bool sent) {
        if (!sent) end({"the line closed"});
    }

    void end(Error error) { ending_.emplace(fail(std::move(error))); }

    Line& line_;
    WebSocket& socket_;
    LineProtocol protocol_;
    Pulse pulse_;
    std::optional<Result<void>> ending_;
};

// Presence is built from the member phone_id_, as the parameter has been moved from by then. This
// relies on phone_id_ being declared before presence_.
Line::Line(Needs needs, std::string phone_id, std::string secret)
    : needs_(needs), phone_id_(std::move(phone_id)), secret_(std::move(secret)), presence_(phone_id_, needs.events) {}

void Line::start() {
    // The thread's share keeps the line alive after its owner lets go. It also means that the line
    // must already be held by a shared_ptr, so the constructor could not do this.
    const auto run = [line = shared_from_this()] { line->line_thread(); };
    const Result<void> started = start_detached(needs_.log, "quillet-line", run);
    if (!started) needs_.log.write_log("line: no thread: {}", started.error().text);
}

// Does not wait for the thread, which leaves when it next waits on wakeup_.
void Line::stop() {
    presence_.retire();
    wakeup_.stop();
}

bool Line::say(Json value) {
    // Held until the return, so the connection cannot end between the check and the push.
    const auto outbox = outbox_.lock();
    if (!*outbox) return false;
    (*outbox)->push_back(std::move(value));
    wakeup_.wake();
    return true;
}

void Line::line_thread() {
    // The first wait is zero, so a new line connects at once.
    for (std::chrono::milliseconds wait = 0ms; wakeup_.pause(wait);) {
        // Set beforehand, because an attempt that throws never assigns its own wait.
        wait = kWaitAfterException;
        log_exceptions(needs_.log, "line", [&] { wait = attempt(); });
    }
}

std::chrono::milliseconds Line::attempt() {
    const SteadyTime began = needs_.clock.steady();
    const auto target = needs_.relays.find();
    // A search that succeeds but finds no relay waits an hour. A search that fails is treated like
    // a failed connection and retried with the shorter backoff.
    if (target && !*target) return kWaitWithoutRelay;

    const Result<void> ending = target ? line_session(**target) : fail(target.error());
    // Must come before is_news and line_backoff, since a connection that lasted resets what both
    // of them remember.
    if (target) attempts_.connection_lasted(needs_.clock.steady() - began);
    if (!ending && attempts_.is_news(ending.error().text)) needs_.log.write_log("line: {}", ending.error().text);
    return attempts_.line_backoff(static_cast<std::uint8_t>(random_u64()));
}

Result<void> Line::line_session(const RelayTarget& target) {
    const std::string path = fmt::format("/v1/{}?as=pc", line_id(kCipher, secret_));
    // The callback shares ownership, so a late wake from the socket still finds the line alive.
    const auto wake = [line = shared_from_this()] { line->wakeup_.wake(); };
    ASSIGN_OR_RETURN(const std::unique_ptr<WebSocket> socket,
                     WebSocket::connect({target.host, target.port, target.secure}, path, kMostReceivedBytes, wake));

    // From here on say accepts values, even before there are keys. A failed connect returns
    // earlier and leaves it refusing.
    outbox_.lock()->emplace();
    // Runs on every way out, exceptions included. Values still queued are dropped, and the phone
    // no longer counts as here.
    const ScopeExit leave([this] {
        outbox_.lock()->reset();
        presence_.set_here(false);
    });
    return Session(*this, *socket).run();
}

}  // namespace quillet::phone
