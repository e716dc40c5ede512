#include "app/Registry.h"

#include "boot/HotFixAfterScene.h"
#include "boot/WelcomeScene.h"
#include "features/cash/ActivityLayer.h"
#include "features/cash/AddMoneyLayer.h"
#include "features/cash/BankruptcyLayer.h"
#include "features/cash/BankruptcyLotteryLayer.h"
#include "features/cash/BonusTranseer.h"
#include "features/cash/BrokenRewardLayer.h"
#include "features/cash/CashoutTipLayer.h"
#include "features/cash/FirstChargeLayer.h"
#include "features/cash/SurpriseLayer.h"
#include "features/cash/VIPGiftLayer.h"
#include "features/cash/VIPLayer.h"
#include "features/lottery/LotteryTicket.h"
#include "features/mail/MailLayer.h"
#include "features/privateroom/PrivateKeypads.h"
#include "features/referral/BindAccountLayer.h"
#include "features/referral/MillionsAgentLayer.h"
#include "features/referral/SpreadSimpleLayer.h"
#include "features/rewards/SignInLayer.h"
#include "features/rewards/TaskLayer.h"
#include "features/rewards/TomorrowBonusLayer.h"
#include "features/rewards/WatchTaskQueryLayer.h"
#include "features/rewards/WatchingTaskLayer.h"
#include "features/service/ServiceLayer.h"
#include "features/service/WebViewLayer.h"
#include "features/settings/SettingLayer.h"
#include "features/wallet/BandingLayer.h"
#include "features/wallet/BankInfoLayer.h"
#include "features/wallet/CompleteKycLayer.h"
#include "features/wallet/IdentifyLayer.h"
#include "features/wallet/MyBalanceLayer.h"
#include "features/wallet/TurnoverInfoLayer.h"
#include "features/wallet/UserInfoLayerNew.h"
#include "features/wallet/WithdrawRecordLayer.h"
#include "games/rummy/play/GameLayer.h"
#include "games/rummy/play/GameVideoReplay.h"
#include "games/rummy/play/privateroom/PriRoomCreateLayer.h"
#include "lobby/ClientScene.h"
#include "login/GlobalMoudle.h"
#include "login/LogonScene.h"
#include "presentation/Modules.h"

namespace zandrel {

void registerModules() {
    modules().add<rummy::GameLayer>(games::rummy);
    registerReplayScript(std::string(games::rummy.name), [] { return std::make_unique<rummy::GameVideoReplay>(); });
    modules().add<WelcomeScene>(scenes::WelcomeScene);
    modules().add<WelcomeScene>(scenes::HotFixWelcomeScene);
    modules().add<HotFixAfterScene>(scenes::HotFixAfterScene);
    modules().add<LogonScene>(scenes::LogonScene, loadClientGlobals);
    modules().add<ClientScene>(scenes::ClientScene);

    modules().add<BandingLayer>(popups::BandingLayer);
    modules().add<BankInfoLayer>(popups::BankInfoLayer);
    modules().add<BindAccountLayer>(popups::BindAccountLayer);
    modules().add<SpreadSimpleLayer>(popups::SpreadSimpleLayer);
    modules().add<TomorrowBonusLayer>(popups::TomorrowBonusLayer);
    modules().add<WatchTaskQueryLayer>(popups::WatchTaskQueryLayer);
    modules().add<SurpriseLayer>(popups::SurpriseLayer);
    modules().add<CompleteKycLayer>(popups::CompleteKycLayer);
    modules().add<IdentifyLayer>(popups::IdentifyLayer);
    modules().add<TurnoverInfoLayer>(popups::TurnoverInfoLayer);
    modules().add<MyBalanceLayer>(popups::MyBalanceLayer);
    modules().add<UserInfoLayerNew>(popups::UserInfoLayerNew);
    modules().add<WithdrawRecordLayer>(popups::WithdrawRecordLayer);

    modules().add<ServiceLayer>(popups::ServiceLayer);
    modules().add<WebViewLayer>(popups::WebViewLayer);
    modules().add<SettingLayer>(popups::SettingLayer);

    modules().add<SignInLayer>(popups::SignInLayer);
    modules().add<TaskLayer>(popups::TaskLayer);
    modules().add<WatchingTaskLayer>(popups::WatchingTaskLayer);
    modules().add<MailLayer>(popups::MailLayer);
    modules().add<MillionsAgentLayer>(popups::MillionsAgentLayer);
    modules().add<ActivityLayer>(popups::ActivityLayer);
    modules().add<AddMoneyLayer>(popups::AddMoneyLayer);
    modules().add<BankruptcyLayer>(popups::BankruptcyLayer);
    modules().add<BankruptcyLotteryLayer>(popups::BankruptcyLotteryLayer);
    modules().add<BonusTranseer>(popups::BonusTranseer);
    modules().add<BrokenRewardLayer>(popups::BrokenRewardLayer);
    modules().add<CashoutTipLayer>(popups::CashoutTipLayer);
    modules().add<FirstChargeLayer>(popups::FirstChargeLayer);
    modules().add<VIPGiftLayer>(popups::VIPGiftLayer);
    modules().add<VIPLayer>(popups::VIPLayer);
    modules().addFactory(lotterySession, lottery::LotteryTicketGameFrame::connect);
    modules().add<lottery::LotteryTicket>(popups::LotteryTicket);

    modules().add<rummy::PriRoomCreateLayer>(primodules::CreateLayer{rummy::PriRoomCreateLayer::moduleName});
    modules().addFactory(primodules::ShareText{rummy::PriRoomCreateLayer::copyShareModule}, [](PriShareDetail detail) {
        return std::make_shared<PriShareMsg>(PriShareMsg{.content = rummy::copyShareText(detail.dwRoomID)});
    });
    modules().addFactory(primodules::ShareText{rummy::PriRoomCreateLayer::inviteShareModule},
                         [](PriShareDetail) { return std::make_shared<PriShareMsg>(); });
    modules().add<PrivateIdInputLayer>(popups::PrivateIdInputLayer);
    modules().add<PrivateIdEditLayer>(popups::PrivateIdEditLayer);
    modules().add<PrivatePasswdInputLayer>(primodules::PrivatePasswdInputLayer);
    modules().add<PrivateScoreInputLayer>(popups::PrivateScoreInputLayer);
}

} // namespace zandrel
