#pragma once

#include "foundation/Notify.h"
#include "lobby/plaza/PlazaGuides.h"
#include "ui/TransitionLayer.h"

namespace zandrel {

namespace CMD_LogonServer {
struct CMD_GR_SendMessage;
}

class HeadSprite;
class Marquee;
class Ticker;
class Widget;

/// The lobby's main screen: header, wallet, offers, feature bar, game list and running messages.
class PlazaLayer final : public TransitionLayer, public PlazaGuides {
public:
    explicit PlazaLayer(PlazaHost& host);

    /// Queues a banner for a win or a withdrawal.
    void onShowPaoMaDeng(const CMD_LogonServer::CMD_GR_SendMessage& message);
    void onGetNotice(const std::vector<Notice>& notices);
    void onAddNotice(const Notice& notice);
    void popNotice();
    /// The creation of a private room.
    void popCreate();

    void onHide() { setVisible(false); }
    void onShow() { setVisible(true); }

private:
    void ctor() override;
    void onEnterTransitionFinish() override;

    void arrangeForSwitches();
    void bindControls();
    void onUserInfoChange(yl::NotifyCode code);
    void showName();
    void showMoney();
    void refreshOffers();
    void refreshDots();

    Widget* root_ = nullptr;
    HeadSprite* head_ = nullptr;
    Ticker* ticker_ = nullptr;
    Marquee* marquee_ = nullptr;
    std::vector<Notice> systemNotices_;
};

} // namespace zandrel
