#pragma once

#include "foundation/Notify.h"
#include "protocol/LobbyRecords.h"

namespace zandrel {

class ClientScene;

/// Acts on what screens ask of the lobby through the client-notify event, and hands the server's running messages to
/// the layer that is shown.
class NoticeRouter {
public:
    explicit NoticeRouter(ClientScene& scene) : scene_(scene) {}

    void listen();
    void stopListening() { listener_.cancel(); }

    void onNotify(const CMD_GR_SendMessage& message);
    /// Offers the stored system notices to the marquee.
    void registerNotifyList();

private:
    void onClientNotify(const ClientNotify& notice);
    void onBare(yl::NotifyCode what);
    void onWealth(const notice::HttpWealth& wealth);
    void popView(std::string_view name);

    ClientScene& scene_;
    Subscription listener_;
    int nextNoticeId_ = 1;
};

} // namespace zandrel
