/*
 * Plays a relay between the computer's end of a line and a toy app, one move for each line of the
 * input. A text that gets a reply starts a new app; the frames that apps seal are kept, to be
 * delivered late, repeatedly or altered. An ask may come through only from an unaltered frame and
 * in rising order.
 */
#include <set>

#include "base/fatal.hpp"
#include "base/text.hpp"
#include "tests/fuzz/fuzz.hpp"
#include "tests/phone/toy_line.hpp"

namespace quillet {
namespace {

using namespace phone;

/// A relay that does as the input says, between the computer and an honest app.
class HostileRelay {
public:
    /// A move is a letter, and what follows it.
    void play(char move, std::string_view rest) {
        const std::size_t pick = rest.empty() ? 0 : static_cast<unsigned char>(rest[0]);
        if (move == 't') text(rest);
        if (move == 'p') text(R"({"peer":true})");
        if (move == 'h' && !his_.empty()) text(his_[pick % his_.size()]);
        if (move == 'b') binary(rest, nullptr);
        if (move == 'a') let_app_ask();
        if (move == 'f' && !frames_.empty()) {
            const Frame& frame = frames_[pick % frames_.size()];
            // One byte after the letter only picks the frame. With more, the whole rest, pick
            // included, is appended, and the frame no longer counts as genuine.
            const bool untouched = rest.size() <= 1;
            binary(frame.bytes + std::string(untouched ? "" : rest), untouched ? &frame : nullptr);
        }
        if (move == 's') {
            // The text never varies, so two equal frames would mean a repeated key and nonce.
            const auto frame = line_->seal("the same every time").value();
            ensure(!frame || said_.insert(*frame).second, "no key and nonce serve twice");
        }
    }

private:
    struct Frame {
        std::string bytes;
        std::size_t serial;
    };

    void text(std::string_view message) {
        const LineProtocol::Step step = line_->on_text(message);
        ensure(!step.ask && step.here != true, "a text is never the phone's word");
        if (!step.reply) return;
        // Frames of earlier apps stay in `frames_`, so they can be replayed against this
        // handshake.
        app_.emplace(*step.reply);
        his_.push_back(app_->hi());
        counter_ = 0;
    }

    void binary(std::string_view bytes, const Frame* genuine) {
        const auto step = line_->on_binary(bytes);
        // A failed step ends the line. The new one shares its secret, and `last_serial_` carries
        // over, so old asks must still not pass.
        if (!step) line_.emplace(toy::kCipher, toy::kSecret);
        if (!step || !step->ask) return;
        ensure(genuine && *step->ask == genuine->serial, "only what the app sealed comes through");
        ensure(genuine->serial > last_serial_, "asks come once, and in order");
        last_serial_ = genuine->serial;
    }

    void let_app_ask() {
        // The counter is one byte; going past 255 would wrap it and repeat values under one app.
        if (!app_ || counter_ == 255) return;
        const std::size_t serial = frames_.size() + 1;
        frames_.push_back({app_->frame(++counter_, std::to_string(serial)), serial});
    }

    std::optional<LineProtocol> line_{std::in_place, toy::kCipher, toy::kSecret};
    std::optional<toy::App> app_;
    unsigned char counter_ = 0;
    std::vector<std::string> his_;
    std::vector<Frame> frames_;
    std::set<std::string> said_;
    std::size_t last_serial_ = 0;
};

}  // namespace

void fuzz_one(std::string_view input) {
    HostileRelay relay;
    for (const std::string_view move : split(input, '\n')) {
        if (!move.empty()) relay.play(move[0], move.substr(1));
    }
}

}  // namespace quillet
