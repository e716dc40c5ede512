#pragma once

#include "foundation/NotifyCodes.h"
#include "lobby/plaza/PlazaGuides.h"
#include "ui/TransitionLayer.h"
#include "ui/popups/Notice.h"

namespace zandrel {

inline namespace CMD_LogonServer {
struct CMD_GR_SendMessage;
}

class HeadSprite;
class NoticeMarquee;
class Ticker;
class Widget;

/// The lobby's main screen: header, wallet, offers, feature bar, game list and running messages.
class PlazaLayer final : public TransitionLayer, public PlazaGuides {
public:
    /// The tags of the controls. The layout has no control for some of them.
    enum Control {
        BT_EXIT = 100,
        BT_SHARE,
        BT_SET,
        BT_USERINFO,
        BT_NOTICE,
        BT_TASK,
        BT_VIP,
        BT_VIPGIFT,
        BT_FRISTPAY,
        BT_BANKRUPTCY,
        BT_SCORELIST,
        BT_SUPPORT,
        BT_MOREBTN,
        BT_ADDCASH,
        BT_WITHDRAW,
        BT_REFRESHCASH,
        BT_VERIFYPHONE,
        BT_BANK,
        BT_SIGNIN,
        BT_BALANCE,
        BT_BG,
        BT_GAMELIST,
        BT_AGENT,
        BT_MAIL,
        BT_GOLDBG,
        BT_MASTER,
        BT_ACTIVITY,
        BT_BONUS,
    };

    explicit PlazaLayer(PlazaHost& host);

    void onButtonClickedEvent(Control control);
    /// A click on a page of the banner carousel, counted from 1.
    void onCarouselClick(int page);
    /// A click on an advert, by its `AD_ACTION_` link.
    void onAdvertClick(std::string_view link);
    void playPlazaMoreMenuMovie(bool open);

    /// Queues a banner for a win or a withdrawal.
    void onShowPaoMaDeng(const CMD_GR_SendMessage& message);
    void onGetNotice(const std::vector<Notice>& notices);
    void onAddNotice(const Notice& notice);
    void popNotice();
    /// The creation of a private room.
    void popCreate();

    /// The buttons of the bottom left are laid out again once a phone is bound; none of them offers the binding in
    /// this lobby.
    void hideVefiryPhoneBtn();

    void onHide() { setVisible(false); }
    void onShow() { setVisible(true); }

private:
    void ctor() override;
    void onEnterTransitionFinish() override;

    void arrangeForSwitches();
    void bindControls();
    void share();
    void referAndEarn();
    void popGameList();
    void onUserInfoChange(yl::NotifyCode code);
    void showName();
    void showMoney();
    void refreshOffers();
    void keepGamesClearOfOffers();
    void refreshDots();

    Widget* root_ = nullptr;
    HeadSprite* head_ = nullptr;
    Ticker* ticker_ = nullptr;
    NoticeMarquee* marquee_ = nullptr;
    std::vector<Notice> systemNotices_;
};

} // namespace zandrel
