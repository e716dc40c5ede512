/*
 * Fills the registry behind modules(), through which code asks for a screen, a table part or a
 * share text by key, without including the class that provides it. An entry pairs a key with a way
 * to build: add names a class, while addFactory takes a function for the cases where arguments
 * must be supplied, reshaped or checked, or where the object already exists. Client's constructor
 * calls this as its last step, once the stage, the host and the translator are in place. It has to
 * be done before Client::start, because AppBase throws for a scene whose module is not registered.
 */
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
#include "features/chat/GameChatLayer.h"
#include "features/chat/VoiceRecorderKit.h"
#include "features/club/ClubMain.h"
#include "features/friends/FriendModules.h"
#include "features/lottery/LotteryTicket.h"
#include "features/mail/MailLayer.h"
#include "features/older/account/LockMachineLayer.h"
#include "features/older/cash/FristpayLayer.h"
#include "features/older/cash/RechargeActivityLayer.h"
#include "features/older/guides/GuidePopups.h"
#include "features/older/help/HelpLayer.h"
#include "features/older/numberpad/KeyboardNumberLayer.h"
#include "features/older/plaza/GameNewListLayer.h"
#include "features/older/plaza/PlazaAdLayer.h"
#include "features/older/plaza/PlazaNoticeLayer.h"
#include "features/older/rank/RankListLayer.h"
#include "features/older/referral/MillionsAgentFirstLayer.h"
#include "features/older/service/MessageLayer.h"
#include "features/older/share/ComponentShareLayer.h"
#include "features/older/signin/DailyBonusLayer.h"
#include "features/privateroom/PrivateKeypads.h"
#include "features/privateroom/PrivateRoomScreens.h"
#include "features/referral/BindAccountLayer.h"
#include "features/referral/MillionsAgentLayer.h"
#include "features/referral/SpreadLayer.h"
#include "features/referral/SpreadSimpleLayer.h"
#include "features/referral/TargetShareLayer.h"
#include "features/replay/VideoMarkLayers.h"
#include "features/replay/VideoPlayControlLayer.h"
#include "features/rewards/RewardLayer.h"
#include "features/rewards/SevenTaskLayer.h"
#include "features/rewards/SignInLayer.h"
#include "features/rewards/TaskLayer.h"
#include "features/rewards/TaskQueryLayer.h"
#include "features/rewards/TomorrowBonusLayer.h"
#include "features/rewards/WatchTaskQueryLayer.h"
#include "features/rewards/WatchingTaskLayer.h"
#include "features/service/ServiceLayer.h"
#include "features/service/ShopAssistLayer.h"
#include "features/service/WebViewLayer.h"
#include "features/settings/SettingLayer.h"
#include "features/wallet/BandingLayer.h"
#include "features/wallet/BankInfoLayer.h"
#include "features/wallet/CompleteKycLayer.h"
#include "features/wallet/IdentifyLayer.h"
#include "features/wallet/MyBalanceLayer.h"
#include "features/wallet/SupportLayer.h"
#include "features/wallet/TurnoverInfoLayer.h"
#include "features/wallet/UserCenterLayer.h"
#include "features/wallet/UserInfoLayerNew.h"
#include "features/wallet/WithdrawRecordLayer.h"
#include "foundation/SceneTags.h"
#include "games/rummy/play/GameLayer.h"
#include "games/rummy/play/GameRoomLayer.h"
#include "games/rummy/play/GameVideoReplay.h"
#include "games/rummy/play/privateroom/PriGameLayer.h"
#include "games/rummy/play/privateroom/PriRoomAAPayLayer.h"
#include "games/rummy/play/privateroom/PriRoomCreateLayer.h"
#include "lobby/ClientScene.h"
#include "lobby/ForestDanceScene.h"
#include "lobby/ResUpdateScene.h"
#include "lobby/plaza/GameUpdater.h"
#include "lobby/rooms/RoomLayer.h"
#include "login/GlobalMoudle.h"
#include "login/LogonScene.h"
#include "login/VerifyPhoneLayer.h"
#include "presentation/Modules.h"
#include "ui/popups/BandingLayer.h"
#include "ui/popups/BankInfoLayer.h"
#include "ui/popups/BankruptcyLayer.h"
#include "ui/popups/BankruptcyLotteryLayer.h"
#include "ui/popups/BindAccountLayer.h"
#include "ui/popups/BonusTranseer.h"
#include "ui/popups/CashoutTipLayer.h"
#include "ui/popups/ClubRoomCreateLayer.h"
#include "ui/popups/CompleteKycLayer.h"
#include "ui/popups/ComponentShareLayer.h"
#include "ui/popups/CouponLayer.h"
#include "ui/popups/DailyBonusLayer.h"
#include "ui/popups/FirstChargeLayer.h"
#include "ui/popups/FristpayLayer.h"
#include "ui/popups/GameNewListLayer.h"
#include "ui/popups/HelpLayer.h"
#include "ui/popups/IdentifyLayer.h"
#include "ui/popups/LockMachineLayer.h"
#include "ui/popups/MailLayer.h"
#include "ui/popups/MasterPathLayer.h"
#include "ui/popups/MessageLayer.h"
#include "ui/popups/MillionsAgentFirstLayer.h"
#include "ui/popups/MillionsAgentLayer.h"
#include "ui/popups/MyBalanceLayer.h"
#include "ui/popups/PlazaAdLayer.h"
#include "ui/popups/PlazaNoticeLayer.h"
#include "ui/popups/PrivateIdEditLayer.h"
#include "ui/popups/PrivateIdInputLayer.h"
#include "ui/popups/RankListLayer.h"
#include "ui/popups/RankRewardLayer.h"
#include "ui/popups/RechargeActivityLayer.h"
#include "ui/popups/RewardLayer.h"
#include "ui/popups/ServiceLayer.h"
#include "ui/popups/SettingLayer.h"
#include "ui/popups/SevenTaskLayer.h"
#include "ui/popups/ShopAssistLayer.h"
#include "ui/popups/SignInLayer.h"
#include "ui/popups/SpreadLayer.h"
#include "ui/popups/SpreadSimpleLayer.h"
#include "ui/popups/SupportLayer.h"
#include "ui/popups/SurpriseLayer.h"
#include "ui/popups/TaskQueryLayer.h"
#include "ui/popups/TomorrowBonusLayer.h"
#include "ui/popups/TurnoverInfoLayer.h"
#include "ui/popups/UserCenterLayer.h"
#include "ui/popups/UserInfoLayerNew.h"
#include "ui/popups/VIPGiftLayer.h"
#include "ui/popups/VIPLayer.h"
#include "ui/popups/VerifyPhoneLayer.h"
#include "ui/popups/VideoCodeEditLayer.h"
#include "ui/popups/VideoMarkListLayer.h"
#include "ui/popups/WatchingTaskLayer.h"
#include "ui/popups/WebViewLayer.h"

namespace zandrel {

// The compiler does not notice a key that has no entry here. The gap shows only when the module is
// asked for, as in AppBase::createView, which gets a null pointer and throws. A new screen
// therefore needs its class header, its key and its line here together. A factory's parameters are
// what the callers of its key pass, so a change to them has to be made on both sides.
void registerModules() {
    modules().add<rummy::GameLayer>(games::rummy);
    // The room layer and the replay script are keyed by games::rummy.name and the game layer by
    // games::rummy itself, so the three stay together when the game's entry changes. The factory
    // takes no arguments and builds a new room layer at each call.
    modules().addFactory(tablemodules::RoomLayer{games::rummy.name},
                         [] { return std::make_shared<rummy::GameRoomLayer>(); });
    // The script comes back in a unique_ptr, so the caller owns it and two replays do not share an
    // instance.
    registerReplayScript(std::string(games::rummy.name), [] { return std::make_unique<rummy::GameVideoReplay>(); });
    // Two names lead to one class. AppBase gives the scene that it wraps around a view the name
    // that was asked for, so the running scene's name still tells which of the two was entered.
    modules().add<WelcomeScene>(scenes::WelcomeScene);
    modules().add<WelcomeScene>(scenes::HotFixWelcomeScene);
    modules().add<HotFixAfterScene>(scenes::HotFixAfterScene);
    // Alone among the add calls here, this one passes a function beside its key. Whoever moves or
    // copies the entry has to take loadClientGlobals along.
    modules().add<LogonScene>(scenes::LogonScene, loadClientGlobals);
    modules().add<ClientScene>(scenes::ClientScene);
    modules().add<ResUpdateScene>(scenes::ResUpdateScene);
    modules().add<ForestDanceScene>(scenes::ForestDanceScene);

    // A pop-up's key also settles what the pop-up is built from. The factories further down show
    // two forms: a scene and a level for VerifyPhoneLayer and RankListLayer, and a scene, the
    // room's parameters and a number for ClubRoomCreateLayer. A class that cannot be built from
    // what the callers of its key pass needs a factory instead of add.
    modules().add<BandingLayer>(popups::BandingLayer);
    modules().add<BankInfoLayer>(popups::BankInfoLayer);
    modules().add<BindAccountLayer>(popups::BindAccountLayer);
    modules().add<SpreadSimpleLayer>(popups::SpreadSimpleLayer);
    modules().add<SpreadLayer>(popups::SpreadLayer);
    modules().add<ShopAssistLayer>(popups::ShopAssistLayer);
    modules().add<TargetShareLayer>(popups::TargetShareLayer);
    modules().add<TomorrowBonusLayer>(popups::TomorrowBonusLayer);
    modules().add<RewardLayer>(popups::RewardLayer);
    modules().add<RankRewardLayer>(popups::RankRewardLayer);
    modules().add<WatchTaskQueryLayer>(popups::WatchTaskQueryLayer);
    modules().add<TaskQueryLayer>(popups::TaskQueryLayer);
    modules().add<SurpriseLayer>(popups::SurpriseLayer);
    modules().add<CompleteKycLayer>(popups::CompleteKycLayer);
    modules().add<SupportLayer>(popups::SupportLayer);
    modules().add<IdentifyLayer>(popups::IdentifyLayer);
    modules().add<TurnoverInfoLayer>(popups::TurnoverInfoLayer);
    modules().add<MyBalanceLayer>(popups::MyBalanceLayer);
    modules().add<UserInfoLayerNew>(popups::UserInfoLayerNew);
    modules().add<UserCenterLayer>(popups::UserCenterLayer);
    modules().add<WithdrawRecordLayer>(popups::WithdrawRecordLayer);

    // The layer wants a show type between the scene and the level, which callers of this key do
    // not pass, so the factory fixes it to SHOWTYPE_VIRIFY. Asking for any other show type takes
    // another key or a direct create.
    modules().addFactory(popups::VerifyPhoneLayer, [](Node* scene, int level) -> std::shared_ptr<TransitionLayer> {
        return create<VerifyPhoneLayer>(scene, VerifyPhoneLayer::SHOWTYPE_VIRIFY, level);
    });

    modules().add<GameUpdater>(popups::GameUpdater);
    modules().add<ServiceLayer>(popups::ServiceLayer);
    modules().add<WebViewLayer>(popups::WebViewLayer);
    modules().add<SettingLayer>(popups::SettingLayer);

    modules().add<SignInLayer>(popups::SignInLayer);
    modules().add<TaskLayer>(popups::TaskLayer);
    modules().add<SevenTaskLayer>(popups::SevenTaskLayer);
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
    // Here connect itself is the factory: it receives what a caller of lotterySession passes and
    // its result goes back to that caller. Its signature therefore has to keep fitting the key,
    // although nothing at this line spells the parameters out.
    modules().addFactory(lotterySession, lottery::LotteryTicketGameFrame::connect);
    modules().add<lottery::LotteryTicket>(popups::LotteryTicket);

    // Private-room keys join a kind, here CreateLayer, with a module name that the game's own
    // class holds. The kind tells what is wanted and the name tells whose, so a second game can
    // add its own layer under the same kind with another name.
    modules().add<rummy::PriRoomCreateLayer>(primodules::CreateLayer{rummy::PriRoomCreateLayer::moduleName});
    // The text for copying needs only the room's number: a detail with dwRoomID 123456 gives the
    // content copyShareText(123456). The title is not set and keeps the default of PriShareMsg.
    modules().addFactory(primodules::ShareText{rummy::PriRoomCreateLayer::copyShareModule}, [](PriShareDetail detail) {
        return std::make_shared<PriShareMsg>(PriShareMsg{.content = rummy::copyShareText(detail.dwRoomID)});
    });
    // The same kind of key as the copy text, told apart by the module name alone. This message
    // also carries a title, and its content is built from dwRoomDwd as well as dwRoomID, so a
    // caller has to fill in both fields of the detail.
    modules().addFactory(
        primodules::ShareText{rummy::PriRoomCreateLayer::inviteShareModule}, [](PriShareDetail detail) {
            return std::make_shared<PriShareMsg>(PriShareMsg{
                .title = rummy::shareTitle, .content = rummy::roomInvitation(detail.dwRoomID, detail.dwRoomDwd)});
        });
    modules().add<PrivateIdInputLayer>(popups::PrivateIdInputLayer);
    addFriendModules();
    // Table parts are built from the table's frame and not from a scene and a level as the pop-ups
    // are. The frame is passed as a plain pointer, so the factory takes no ownership of it.
    modules().addFactory(tablemodules::GameChatLayer,
                         [](GameFrameEngine* frame) { return create<GameChatLayer>(frame); });
    // The kit makes the layer, rather than create, so the layer comes from the same single
    // instance that the next entry hands out.
    modules().addFactory(tablemodules::VoiceRecorderLayer, [](Node* parent, GameFrameEngine* frame) {
        return VoiceRecorderKit::getInstance().createRecorderLayer(parent, frame);
    });
    // The pointer is built with an empty owner: it tests as non-null and reaches the kit, but its
    // use count is 0 and dropping the last copy deletes nothing. Owning the address in the usual
    // way would make the room session destroy the singleton. A weak_ptr taken from it counts as
    // expired from the start, so it cannot be used to watch the kit.
    modules().addFactory(tablemodules::VoiceRecorderKit, [] {
        // The kit lives as long as the runtime; the room session only borrows it.
        return std::shared_ptr<VoiceKit>(std::shared_ptr<void>(), &VoiceRecorderKit::getInstance());
    });
    modules().add<PrivateIdEditLayer>(popups::PrivateIdEditLayer);
    modules().add<PrivatePasswdInputLayer>(primodules::PrivatePasswdInputLayer);
    modules().add<PrivateScoreInputLayer>(popups::PrivateScoreInputLayer);
    // This is PriGameLayer under the private-room kind, not the rummy::GameLayer that is
    // registered under games::rummy at the top. The two keys are independent, and replacing one
    // class leaves the other as it is.
    modules().add<rummy::PriGameLayer>(primodules::GameLayer{rummy::PriGameLayer::moduleName});
    modules().add<rummy::PriRoomAAPayLayer>(primodules::AAPayLayer{rummy::PriRoomAAPayLayer::moduleName});
    modules().add<PrivateCreateResLayer>(primodules::PrivateCreateResLayer);
    modules().add<PrivateRecordLayer>(popups::PrivateRecordLayer);
    modules().add<PrivateDetailLayer>(popups::PrivateDetailLayer);

    modules().add<VideoPlayControlLayer>(replaymodules::VideoPlayControlLayer);
    modules().add<VideoMarkListLayer>(popups::VideoMarkListLayer);
    modules().add<VideoMarkDetailLayer>(popups::VideoMarkDetailLayer);
    modules().add<VideoCodeEditLayer>(popups::VideoCodeEditLayer);

    // The key is worked out from a scene tag instead of being named, so code that holds only
    // yl::SCENE_CLUB can reach the club through the same layerOfTag call.
    modules().add<ClubMain>(layerOfTag(yl::SCENE_CLUB));
    // What this key builds is the lobby's RoomLayer, set up with the caller's room parameters. The
    // last argument is left unnamed because RoomLayer has no use for it here.
    modules().addFactory(popups::ClubRoomCreateLayer,
                         [](Node* scene, PrivateRoomParam param, int) -> std::shared_ptr<TransitionLayer> {
                             // RoomLayer needs the plaza host, which only a ClientScene can give.
                             // For any other scene, and for a null one, the cast yields null and
                             // so does the factory, so a caller has to be ready for no layer at
                             // all.
                             auto* lobby = dynamic_cast<ClientScene*>(scene);
                             return lobby ? create<RoomLayer>(lobby->plazaHost(), param) : nullptr;
                         });

    // Most classes in this block are declared under features/older, yet their keys sit in popups
    // beside the others, so a caller cannot tell from the key which folder a layer comes from.
    modules().add<KeyboardNumberLayer>(popups::KeyboardNumberLayer);
    modules().add<LockMachineLayer>(popups::LockMachineLayer);
    modules().add<MessageLayer>(popups::MessageLayer);
    modules().add<DailyBonusLayer>(popups::DailyBonusLayer);
    modules().add<MillionsAgentFirstLayer>(popups::MillionsAgentFirstLayer);
    modules().add<FristpayLayer>(popups::FristpayLayer);
    modules().add<ComponentShareLayer>(popups::ComponentShareLayer);
    modules().add<MasterPathLayer>(popups::MasterPathLayer);
    modules().add<CouponLayer>(popups::CouponLayer);
    modules().add<RechargeActivityLayer>(popups::RechargeActivityLayer);
    modules().add<HelpLayer>(popups::HelpLayer);
    modules().add<PlazaAdLayer>(popups::PlazaAdLayer);
    modules().add<GameNewListLayer>(popups::GameNewListLayer);
    modules().add<PlazaNoticeLayer>(popups::PlazaNoticeLayer);
    // Its host is ready at once for the panel to slide.
    modules().addFactory(popups::RankListLayer, [](Node* scene, int level) -> std::shared_ptr<TransitionLayer> {
        // The layer is kept in a variable of its own class because the listener must be set before
        // the result is narrowed to a TransitionLayer, and before the caller can show it.
        auto layer = create<RankListLayer>(scene, level);
        // The flag is ignored and done runs inside the call, so whatever the layer leaves to done
        // has already happened when the listener returns. A listener that dropped done would leave
        // the panel waiting.
        layer->setRankShowListener([](bool, const std::function<void()>& done) { done(); });
        return layer;
    });
}

} // namespace zandrel
