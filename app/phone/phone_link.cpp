/*
 * Wires the parts that serve paired phones together and exposes them as commands. The parts share
 * one phone list, mailbox, push sender and line state by reference. A new question is handed to
 * the asker on the main thread and then worked through by a worker thread, which is started on
 * demand. Pairing and the farewell to a removed phone go on in blocking jobs after their command
 * has been answered.
 */
#include "app/phone/phone_link.hpp"

#include <thread>

namespace quillet::phone {

// Members are built in the order in which the class declares them, whatever the order here. needs_
// has to come first, since needs is moved from and the others read needs_. A part passed by
// reference, lines_ included, has to be declared before the parts that take it.
PhoneLink::PhoneLink(Needs needs)
    : needs_(std::move(needs)),
      phones_(needs_.config_dir, needs_.events, needs_.log),
      mailbox_(needs_.service_host, needs_.https),
      push_(needs_.service_host, needs_.https, needs_.clock),
      courier_({
          .phones = phones_,
          .mailbox = mailbox_,
          .push = push_,
          .clock = needs_.clock,
          .pause = [](std::chrono::seconds time) { std::this_thread::sleep_for(time); },
          .log = needs_.log,
      }),
      pairing_({
          .service_host = needs_.service_host,
          .computer_name = needs_.computer_name,
          .config_dir = needs_.config_dir,
          .phones = phones_,
          .mailbox = mailbox_,
          .clock = needs_.clock,
          .events = needs_.events,
          .log = needs_.log,
      }),
      notices_({
          .phones = phones_,
          .courier = courier_,
          .lines = lines_,
          .idle_seconds = needs_.idle_seconds,
          .log = needs_.log,
      }),
      asker_({
          .phones = phones_,
          .mailbox = mailbox_,
          .push = push_,
          .courier = courier_,
          .lines = lines_,
          .idle_seconds = needs_.idle_seconds,
          .hold_for_phone = needs_.hold_for_phone,
          .settings = needs_.settings,
          .clock = needs_.clock,
          .events = needs_.events,
          .log = needs_.log,
      }) {}

void PhoneLink::register_commands(CommandTable& table) {
    table.on_pool("phone_pair", [this](const Args& args) { return pair(args.text("lang")); });
    table.on_main("phone_pair_stop", [this] { pairing_.put_away(); });
    register_list_commands(table);
    register_notice_commands(table);
}

void PhoneLink::register_list_commands(CommandTable& table) {
    table.on_main("phones_list", [this] { return phones_.phones_view(); });
    table.on_pool("phone_remove", [this](const Args& args) { return remove(args.text("id")); });
    // On the main thread, so that the switches are stored in the order in which they were pressed.
    table.on_main("phone_may", [this](const Args& args) {
        const std::string& id = args.text("id");
        return permit(id, args.record("may", may_from_value));
    });
}

void PhoneLink::register_notice_commands(CommandTable& table) {
    table.on_main("phone_ask", [this](const Args& args) {
        const std::string& request_id = args.text("requestId");
        const Json& note = args.value("note");
        const Json& card = args.value("card");
        if (asker_.ask(request_id, note, card, args.flag("long"))) wake_ask_thread();
    });
    table.on_main("phone_done", [this](const Args& args) {
        const std::string& request_id = args.text("requestId");
        asker_.done(request_id, args.text("outcome"));
    });
    table.on_pool(
        "phone_news",
        [this](const Args& args) {
            const std::string& kind = args.text("kind");
            notices_.news(kind, args.value("note"));
        },
        Json());
    table.on_pool(
        "phone_live",
        [this](const Args& args) {
            const Json& note = args.value("note");
            const std::string& digest = args.text("digest");
            notices_.live(note, digest, args.flag("again"));
        },
        Json());
    table.on_pool("phone_test", [this](const Args& args) {
        const std::string& id = args.text("id");
        return notices_.test(id, args.value("note"));
    });
}

// Answers with the offer at once and leaves the waiting to a job. The job keeps its own copy of
// the round, so that its polls name the code they belong to even after a later call has begun
// another.
Result<Json> PhoneLink::pair(std::string_view lang) {
    ASSIGN_OR_RETURN(const Pairing::Round round, pairing_.begin(lang));
    // A job for each code: an older one may hang in a request for a minute yet.
    needs_.runtime.post_blocking([this, round] {
        do {
            std::this_thread::sleep_for(Pairing::kPollInterval);
        } while (pairing_.poll(round));
    });
    return round.offer;
}

Result<void> PhoneLink::remove(const std::string& id) {
    // Looked up before the phone is forgotten, because its secret is needed afterwards for the
    // farewell. An unknown id still goes through forget_phone, but gets no log line and no
    // farewell.
    const std::optional<Phone> phone = phones_.find(id);
    RETURN_IF_ERROR(phones_.forget_phone(id));
    if (!phone) return {};
    needs_.log.write_log("phone: {} disconnected", id);
    // The job holds its own mailbox and keys, as the phone is no longer in the store by now. The
    // result is dropped: the phone stays forgotten here whether or not the word arrives.
    needs_.runtime.post_blocking([mailbox = mailbox_, keys = keys_of_secret(phone->secret)] {
        std::ignore = mailbox.put(keys, "r-bye", {{"bye", true}});
    });
    return {};
}

Result<void> PhoneLink::permit(const std::string& id, const May& may) {
    needs_.log.write_log("phone: {} may May {{ answer: {}, control: {}, run: {}, notices: {}, tell: {}, talk: {} }}",
                         id, may.answer, may.control, may.run, may.notices, may.tell, may.talk);
    return phones_.set_may(id, may);
}

// The first call starts the worker, later ones wake it. Nothing locks ask_thread_, so this has to
// stay on the main thread, where phone_ask calls it.
void PhoneLink::wake_ask_thread() {
    if (ask_thread_) return ask_thread_->wake();
    ask_thread_.emplace(needs_.log, "phone", [this](Wakeup& wakeup) {
        // True at first, so that a first pass that throws is tried again after the pause instead
        // of waiting for the next request.
        bool requests_left = true;
        do {
            log_exceptions(needs_.log, "phone", [&] { requests_left = asker_.pass(); });
        } while (requests_left ? wakeup.pause(Asker::kPassInterval) : wakeup.wait());
    });
}

}  // namespace quillet::phone
