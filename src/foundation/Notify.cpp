/*
 * Carries two global events, the client notice and the user-information notice, from senders to
 * listeners. The send overloads wrap their argument in the event's variant and end in one dispatch
 * per event; listeners for a single code wrap a general listener and filter. Separate event keys
 * keep a code that both events use from crossing over.
 */
#include "foundation/Notify.h"

#include "engine/core/Runtime.h"
#include "foundation/PopupIds.h"

namespace zandrel {
namespace {

constexpr EventKey<ClientNotify> clientNotifyEvent{yl::CLIENT_NOTIFY};
constexpr EventKey<UserInfoNotify> userInfoEvent{yl::VT_USERINFO_NOTIFY};

} // namespace

yl::NotifyCode whatOf(const ClientNotify& notice) {
    return std::visit(
        [](const auto& record) {
            // Bare holds its code per object behind a function, while the other records have a
            // static constant, so the syntax must be chosen at compile time.
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, notice::Bare>) {
                return record.what();
            } else {
                return record.what;
            }
        },
        notice);
}

yl::NotifyCode objOf(const UserInfoNotify& notice) {
    if (const auto* changed = std::get_if<UserInfoChanged>(&notice)) {
        return changed->obj();
    }
    // The variant has just two alternatives, so a failed get_if leaves only this one.
    return ClubRoomKindChanged::obj;
}

void sendClientNotify(const ClientNotify& notice) {
    events().dispatch(clientNotifyEvent, notice);
}

void sendClientNotify(BareClientCode what) {
    sendClientNotify(notice::Bare{what});
}

Subscription listenClientNotify(std::function<void(const ClientNotify&)> listener) {
    return events().listen(clientNotifyEvent, std::move(listener));
}

Subscription listenClientNotify(BareClientCode what, std::function<void()> listener) {
    return listenClientNotify([what = what.code(), listener = std::move(listener)](const ClientNotify& notice) {
        // The type is tested first, so a record with fields never reaches a listener that could
        // not receive them.
        if (const auto* bare = std::get_if<notice::Bare>(&notice); bare && bare->what() == what) {
            listener();
        }
    });
}

void requestPopLayer(const PopLayerRequest& request) {
    sendClientNotify(request);
}

void requestPopLayer(yl::POP_LAYER popLayer) {
    requestPopLayer(PopLayerRequest{.popLayer = popLayer});
}

void sendUserInfo(UserInfoCode obj) {
    sendUserInfo(UserInfoChanged{obj});
}

void sendUserInfo(const UserInfoNotify& notice) {
    events().dispatch(userInfoEvent, notice);
}

// Passes on the code alone; a listener that needs the new kindId has to use listenUserInfoNotice.
Subscription listenUserInfo(std::function<void(yl::NotifyCode)> listener) {
    return events().listen(userInfoEvent,
                           [listener = std::move(listener)](const UserInfoNotify& notice) { listener(objOf(notice)); });
}

Subscription listenUserInfoNotice(std::function<void(const UserInfoNotify&)> listener) {
    return events().listen(userInfoEvent, std::move(listener));
}

Subscription listenUserInfo(UserInfoCode obj, std::function<void()> listener) {
    return listenUserInfo([obj = obj.code(), listener = std::move(listener)](yl::NotifyCode changed) {
        if (changed == obj) {
            listener();
        }
    });
}

} // namespace zandrel
