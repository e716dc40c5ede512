#include "foundation/Notify.h"

#include "engine/core/Runtime.h"
#include "foundation/PopupIds.h"

namespace zandrel {
namespace {

constexpr EventKey<ClientNotify> clientNotifyEvent{yl::CLIENT_NOTIFY};
constexpr EventKey<UserInfoNotify> userInfoEvent{yl::VT_USERINFO_NOTIFY};

} // namespace

void sendClientNotify(const ClientNotify& notice) {
    events().dispatch(clientNotifyEvent, notice);
}

void sendClientNotify(yl::NotifyCode what) {
    sendClientNotify(ClientNotify{.what = what});
}

Subscription listenClientNotify(std::function<void(const ClientNotify&)> listener) {
    return events().listen(clientNotifyEvent, std::move(listener));
}

Subscription listenClientNotify(yl::NotifyCode what, std::function<void(const ClientNotify&)> listener) {
    return listenClientNotify([what, listener = std::move(listener)](const ClientNotify& notice) {
        if (notice.what == what) {
            listener(notice);
        }
    });
}

void requestPopLayer(const PopLayerRequest& request) {
    sendClientNotify({.what = yl::CLIENT_MSG_GAME_STANDUP, .popup = request});
}

void requestPopLayer(yl::POP_LAYER popLayer) {
    requestPopLayer(PopLayerRequest{.popLayer = popLayer});
}

void sendUserInfo(yl::NotifyCode obj) {
    events().dispatch(userInfoEvent, UserInfoNotify{obj});
}

void sendUserInfo(const UserInfoNotify& notice) {
    events().dispatch(userInfoEvent, notice);
}

Subscription listenUserInfo(std::function<void(yl::NotifyCode)> listener) {
    return events().listen(userInfoEvent,
                           [listener = std::move(listener)](const UserInfoNotify& notice) { listener(notice.obj); });
}

Subscription listenUserInfoNotice(std::function<void(const UserInfoNotify&)> listener) {
    return events().listen(userInfoEvent, std::move(listener));
}

Subscription listenUserInfo(yl::NotifyCode obj, std::function<void()> listener) {
    return listenUserInfo([obj, listener = std::move(listener)](yl::NotifyCode changed) {
        if (changed == obj) {
            listener();
        }
    });
}

} // namespace zandrel
