#pragma once

#include "engine/core/Singleton.h"
#include "engine/io/Json.h"
#include "engine/scene/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zandrel {

class Node;

/// One notice of a packet, made for one registration.
struct NotifyMessage {
    std::int64_t _id = -1;
    bool _bread = false;
    std::uint16_t main = 0;
    std::uint16_t sub = 0;
    std::string name;
    std::string group;
    std::optional<Json> param; ///< What the offering side passed with the packet.
};

/// What a screen registers to hear notices of one main and sub command. `name` tells registrations of one command
/// apart.
struct NotifyRegistration {
    using Handler = std::function<bool(const NotifyMessage&)>;

    std::uint16_t main = 0;
    std::uint16_t sub = 0;
    std::string name;
    Handler fun; ///< True when it has dealt with the message.
    bool pause = false;
    std::string group;
    bool autoread = false;
    bool active = true;
};

/// The registry through which screens hear of network packets. A message that no handler claims stays unread; the
/// messages of a paused registration are held, the newest twenty, until they are replayed.
class NotifyMgr : public Singleton<NotifyMgr> {
public:
    static constexpr std::size_t MAX_CACHE_NOTIFY = 20;
    static constexpr std::string_view dotName = "___vt_notify_dot_name___";
    static constexpr std::string_view dotPicture = "sp_dot.png";

    /// Drops every message and the counter; the registrations stay.
    void clear();
    static NotifyRegistration createNotify(std::uint16_t main, std::uint16_t sub);
    /// Replaces a registration with the same main, sub and name, in its place.
    void registerNotify(NotifyRegistration registration);
    void unregisterNotify(std::uint16_t main, std::uint16_t sub, std::string_view name);
    void pauseNotify(std::uint16_t main, std::uint16_t sub, std::string_view name);
    /// What the registration held stays held until `excuteSleepNotfiy`.
    void resumeNotify(std::uint16_t main, std::uint16_t sub, std::string_view name);

    /// Offers a packet to every registration of its main and sub. A handler may change the registrations meanwhile.
    void excute(std::uint16_t main, std::uint16_t sub, const std::optional<Json>& param);
    /// Hands every held message to its registration's handler, whatever its state, and forgets them.
    void excuteSleepNotfiy();

    void markRead(const NotifyMessage& message);
    [[nodiscard]] const std::vector<NotifyMessage>& getUnreadNotifyList() const { return unread_; }
    void updateUnreadList();
    /// The red dot on `node` stands for `message` from now on.
    void showNotify(Node* node, const NotifyMessage& message, std::optional<Vec2> position = {});
    void hideNotify(Node* node, bool markread = false);
    [[nodiscard]] const NotifyRegistration* getManagedNotify(std::uint16_t main, std::uint16_t sub,
                                                             std::string_view name) const;
    /// The counter passes `yl::MAX_INT` and starts again from 0.
    std::int64_t getNotifyId();

    [[nodiscard]] std::size_t heldCount() const { return held_.size(); }
    [[nodiscard]] const std::vector<NotifyMessage>& messages() const { return messages_; }
    void setNextId(std::int64_t id) { counter_ = id; }

private:
    using Registration = std::shared_ptr<NotifyRegistration>;
    struct Held {
        Registration registration; ///< Kept for the message even when unregistered.
        NotifyMessage message;
    };

    Registration* findRegistration(std::uint16_t main, std::uint16_t sub, std::string_view name);
    void setActive(std::uint16_t main, std::uint16_t sub, std::string_view name, bool active);

    std::vector<Registration> registrations_;
    std::vector<NotifyMessage> messages_;
    std::vector<NotifyMessage> unread_;
    std::vector<Held> held_;
    std::int64_t counter_ = 0;
};

inline NotifyMgr& notifyMgr() {
    return NotifyMgr::getInstance();
}

} // namespace zandrel
