/*
 * Matches each offered packet with the registrations of its main and sub command and makes one
 * message per match. An active registration's handler may claim its message; an unclaimed one
 * joins messages_, and unread_ is a copy of that list, renewed after changes. Paused registrations
 * have their messages put in held_ until excuteSleepNotfiy replays them. Red dots on nodes carry a
 * message of their own, and marking it read takes it out of both lists by id.
 */
#include "features/friends/NotifyMgr.h"

#include "engine/core/Log.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Sprite.h"
#include "foundation/ZOrders.h"

#include <algorithm>

namespace zandrel {

namespace {

/// The red dot, and the message it stands for.
class NotifyDot : public Sprite {
public:
    using Sprite::Sprite;

    std::optional<NotifyMessage> message;
};

} // namespace

void NotifyMgr::clear() {
    messages_.clear();
    unread_.clear();
    held_.clear();
    counter_ = 0;
}

NotifyRegistration NotifyMgr::createNotify(std::uint16_t main, std::uint16_t sub) {
    return {.main = main, .sub = sub};
}

NotifyMgr::Registration* NotifyMgr::findRegistration(std::uint16_t main, std::uint16_t sub, std::string_view name) {
    const auto found = std::ranges::find_if(registrations_, [&](const Registration& registration) {
        return registration->main == main && registration->sub == sub && registration->name == name;
    });
    return found == registrations_.end() ? nullptr : &*found;
}

void NotifyMgr::registerNotify(NotifyRegistration registration) {
    // The pause flag alone decides the starting state, so registering the same key again also
    // resets an earlier pause or resume.
    registration.active = !registration.pause;
    auto made = std::make_shared<NotifyRegistration>(std::move(registration));
    // Replacement swaps the pointer and leaves the old object untouched: messages already held for
    // it still replay through the old handler.
    if (Registration* existing = findRegistration(made->main, made->sub, made->name)) {
        log::info("update main ==> {} sub ==> {} name ==> {}", made->main, made->sub, made->name);
        *existing = std::move(made);
        return;
    }
    log::info("register main ==> {} sub ==> {} name ==> {}", made->main, made->sub, made->name);
    registrations_.push_back(std::move(made));
}

void NotifyMgr::unregisterNotify(std::uint16_t main, std::uint16_t sub, std::string_view name) {
    std::erase_if(registrations_, [&](const Registration& registration) {
        return registration->main == main && registration->sub == sub && registration->name == name;
    });
}

void NotifyMgr::setActive(std::uint16_t main, std::uint16_t sub, std::string_view name, bool active) {
    if (Registration* registration = findRegistration(main, sub, name)) {
        (*registration)->active = active;
    }
}

void NotifyMgr::pauseNotify(std::uint16_t main, std::uint16_t sub, std::string_view name) {
    setActive(main, sub, name, false);
}

void NotifyMgr::resumeNotify(std::uint16_t main, std::uint16_t sub, std::string_view name) {
    setActive(main, sub, name, true);
}

void NotifyMgr::excute(std::uint16_t main, std::uint16_t sub, const std::optional<Json>& param) {
    // A handler may register or unregister; the registrations of this packet are those at its arrival.
    const std::vector<Registration> snapshot = registrations_;
    // The snapshot copies pointers, not registrations. A handler that pauses a later registration
    // therefore still affects this packet, while one it unregisters is still served.
    for (const Registration& registration : snapshot) {
        if (registration->main != main || registration->sub != sub) {
            continue;
        }
        NotifyMessage message{
            .main = main, .sub = sub, .name = registration->name, .group = registration->group, .param = param};
        // An id is used up for each matching registration, even when its handler then claims the
        // message.
        message._id = getNotifyId();
        if (!registration->active) {
            log::info("cache notify: main ==> {} sub ==> {}", main, sub);
            held_.push_back({registration, std::move(message)});
            // The newest is added before the check, so a 21st message pushes out the oldest.
            if (held_.size() > MAX_CACHE_NOTIFY) {
                held_.erase(held_.begin());
            }
            continue;
        }
        const NotifyRegistration::Handler handler = registration->fun;
        // A claimed message is not listed; one without a handler, or whose handler returns false,
        // stays unread.
        if (handler && handler(message)) {
            continue;
        }
        messages_.push_back(std::move(message));
        updateUnreadList();
    }
}

void NotifyMgr::excuteSleepNotfiy() {
    // The list is emptied before the loop, so a message held while a handler runs lands in the new
    // list and waits for the next replay.
    for (const Held& held : std::exchange(held_, {})) {
        const NotifyRegistration::Handler handler = held.registration->fun;
        if (!handler) {
            continue;
        }
        // Listed before the call, so the handler can already mark it read. Unlike in excute, the
        // handler's result is ignored here.
        messages_.push_back(held.message);
        handler(held.message);
    }
    updateUnreadList();
}

void NotifyMgr::updateUnreadList() {
    std::erase_if(messages_, [](const NotifyMessage& message) { return message._bread; });
    unread_ = messages_;
}

void NotifyMgr::markRead(const NotifyMessage& message) {
    // The id is copied first because the message may be an element of the very list being erased
    // from.
    const std::int64_t id = message._id;
    log::info("mark read ==> {}", id);
    std::erase_if(messages_, [&](const NotifyMessage& listed) { return listed._id == id; });
    unread_ = messages_;
}

void NotifyMgr::showNotify(Node* node, const NotifyMessage& message, std::optional<Vec2> position) {
    if (!node) {
        return;
    }
    auto* dot = node->childByName<NotifyDot>(dotName);
    if (!dot) {
        if (!pictures().find(dotPicture)) {
            return;
        }
        dot = node->add<NotifyDot>(dotPicture);
        dot->setName(std::string(dotName));
        const Size size = dot->size();
        // By default the dot sits half its own size in from the far edges: on a node 100 wide, a
        // dot 20 wide gets x 90.
        dot->setPosition(
            position.value_or(Vec2{node->size().width - size.width / 2, node->size().height - size.height / 2}));
    }
    // A node has one dot, so a new message displaces the old one, which counts as read; showing
    // the same id again marks nothing.
    if (dot->message && dot->message->_id != message._id) {
        markRead(*dot->message);
    }
    dot->message = message;
    dot->setVisible(true);
}

void NotifyMgr::hideNotify(Node* node, bool markread) {
    if (!node) {
        return;
    }
    auto* dot = node->childByName<NotifyDot>(dotName);
    if (!dot) {
        return;
    }
    // The dot is hidden, not removed, so a later showNotify finds it by name and reuses it in its
    // place.
    dot->setVisible(false);
    if (markread && dot->message) {
        markRead(*dot->message);
    }
}

const NotifyRegistration* NotifyMgr::getManagedNotify(std::uint16_t main, std::uint16_t sub,
                                                      std::string_view name) const {
    const auto found = std::ranges::find_if(registrations_, [&](const Registration& registration) {
        return registration->main == main && registration->sub == sub && registration->name == name;
    });
    return found == registrations_.end() ? nullptr : found->get();
}

std::int64_t NotifyMgr::getNotifyId() {
    const std::int64_t id = counter_++;
    // The id yl::MAX_INT itself is still given out; the one after it is 0.
    if (counter_ > yl::MAX_INT) {
        counter_ = 0;
    }
    return id;
}

} // namespace zandrel
