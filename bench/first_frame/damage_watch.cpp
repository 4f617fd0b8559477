// The root window's damage, read over xcb: one report each time the damage turns non-empty.
#include "bench/first_frame/damage_watch.h"

#include <poll.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace kavrel::bench {

// Each early return leaves `damage_` at 0 and a text in `problem_`, so `ready()` is false and the
// destructor only disconnects.
DamageWatch::DamageWatch() {
    int screen_number = 0;
    connection_ = xcb_connect(nullptr, &screen_number);
    if (xcb_connection_has_error(connection_) != 0) {
        problem_ = "cannot connect to the X server named by DISPLAY";
        return;
    }
    const xcb_query_extension_reply_t* extension =
        xcb_get_extension_data(connection_, &xcb_damage_id);
    if (extension == nullptr || extension->present == 0) {
        problem_ = "the X server has no DAMAGE extension";
        return;
    }
    // The server assigns extension event codes at run time, so the code to match is an offset from
    // the base it reported.
    notify_event_ = extension->first_event + XCB_DAMAGE_NOTIFY;
    xcb_damage_query_version_reply_t* version = xcb_damage_query_version_reply(
        connection_, xcb_damage_query_version(connection_, 1, 1), nullptr);
    std::free(version);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
    // Steps to the screen DISPLAY selects: for ":0.1" `screen_number` is 1, so the iterator
    // advances once.
    for (int index = 0; index < screen_number && screens.rem > 0; ++index) {
        xcb_screen_next(&screens);
    }
    damage_ = xcb_generate_id(connection_);
    // At this level the server reports once when the damage turns non-empty, then stays quiet
    // until `reset()` empties it.
    xcb_damage_create(connection_, damage_, screens.data->root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    xcb_flush(connection_);
}

DamageWatch::~DamageWatch() {
    if (damage_ != 0) {
        xcb_damage_destroy(connection_, damage_);
    }
    xcb_disconnect(connection_);
}

bool DamageWatch::drain() {
    bool damaged = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // The top bit only marks events sent by another client, so it is masked off before
        // comparing.
        if ((event->response_type & 0x7f) == notify_event_) {
            damaged = true;
        }
        std::free(event);
    }
    return damaged;
}

void DamageWatch::reset(std::chrono::milliseconds settle) {
    pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + settle;
    while (std::chrono::steady_clock::now() < until) {
        drain();
        // Short 5 ms sleeps keep the loop close to the deadline even when nothing arrives.
        poll(&descriptor, 1, 5);
    }
    // Emptied, the damage reports again at the next drawing; the round trip makes sure the
    // server has done so before the next program starts.
    xcb_damage_subtract(connection_, damage_, XCB_NONE, XCB_NONE);
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    // Waiting for the reply may have queued reports from before the subtraction; left there, they
    // would end the next wait at once.
    drain();
}

bool DamageWatch::wait_for_damage(std::chrono::milliseconds timeout) {
    pollfd descriptor{xcb_get_file_descriptor(connection_), POLLIN, 0};
    const auto until = std::chrono::steady_clock::now() + timeout;
    // Draining comes before polling because xcb may already hold events in memory, which the
    // socket would not show.
    while (!drain()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            until - std::chrono::steady_clock::now());
        if (left.count() <= 0 || xcb_connection_has_error(connection_) != 0) {
            return false;
        }
        // Other events can end the poll early, so the remaining time is worked out anew each turn:
        // woken 300 ms into 20000, it next waits at most 19700.
        poll(&descriptor, 1, static_cast<int>(left.count()));
    }
    return true;
}

}  // namespace kavrel::bench
