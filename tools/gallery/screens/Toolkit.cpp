/*
 * Shows the client's smaller building blocks: avatars, the player pop-up, the side menu, the
 * keypad, text widgets and emotes. Entries that need a layout build it from inline markup with
 * addSheet, which returns the sheet to be filled; the others add their node straight to an empty
 * scene. Several set shared state such as the user record or the client configuration before the
 * node that depends on it is created or tapped.
 */
#include "account/GlobalUserItem.h"
#include "engine/layout/Layout.h"
#include "engine/widgets/TextInput.h"
#include "foundation/ClientConfig.h"
#include "foundation/Language.h"
#include "foundation/Servers.h"
#include "presentation/Layouts.h"
#include "table/CommonBackLayer.h"
#include "table/WithdrawTipLayer.h"
#include "tools/gallery/Gallery.h"
#include "ui/AnimationMgr.h"
#include "ui/AnimationNumberLabel.h"
#include "ui/ClipText.h"
#include "ui/DropItem.h"
#include "ui/InputLabel.h"
#include "ui/Markup.h"
#include "ui/UIPageViewIndicator.h"
#include "ui/avatar/PopupInfoHead.h"
#include "ui/rich/RichLabel.h"
#include "ui/rich/UnderLineText.h"

namespace zandrel::gallery {
namespace {

Widget& addSheet(Session& session, std::string_view xml) {
    // The translator goes in before the markup is built, because sheets may name text keys such as
    // wait_tip1.
    installTranslator();
    auto* sheet = session.emptyScene().addChild(buildNode(xml));
    sheet->setAnchor(anchor::bottomLeft);
    sheet->fillScreen();
    return *sheet;
}

void showAvatars(Session& session) {
    auto& grid =
        *addSheet(session, "<panel><grid name='faces' w='1500' columns='6' gap='60'/></panel>").require("faces");
    // The bound is inclusive because lastFaceId is itself a face to show.
    for (int faceId = 0; faceId <= HeadSprite::lastFaceId; ++faceId) {
        grid.addChild(HeadSprite::createClipHead({.wFaceID = faceId}, 170));
    }
    grid.addChild(HeadSprite::createNormal({}, 150))->enableHeadFrame(true);
    // The picture's address is built on the configured server, so the head follows whichever
    // server the gallery is using.
    const auto url = yl::servers().HTTP_URL_PHP + "/faces/1";
    grid.addChild(HeadSprite::createClipHead({.dwUserID = 1, .bThirdPartyLogin = true, .szThirdPartyUrl = url}, 170));
    session.run("file face/1/face.vt");
}

void showPlayerPopup(Session& session) {
    auto* head = session.emptyScene().addChild(
        PopupInfoHead::createClipHead({.dwUserID = 42, .wFaceID = 2, .szNickName = "Meera"}, 186));
    // The scripts below find the head by this name.
    head->setName("head");
    head->setPosition(500, 600);
    head->enableInfoPop(true, Vec2{620, 300});
    session.run("tap head");
    session.shot("player_popup");
    head->setPropInfo({.isProp = true});
    // Counted back from the clock instead of being fixed, so the same time has passed whenever the
    // entry is opened.
    user().userPropTime = wallClock().now() - 2;
    session.run("poke head\nwait 0.5\ntap head");
    session.shot("player_props");
}

void showSideMenu(Session& session) {
    // The layer takes no arguments, so both shared settings must be in place before it is added.
    clientConfig().isOpenAddCash = 0;
    user().setFirstChargeData({.bVisible = true});
    session.emptyScene().add<CommonBackLayer>();
    session.shot("side_menu_closed");
    session.run("tap btn_More");
    session.shot("side_menu");
}

void showKeypad(Session& session) {
    auto& sheet = addSheet(session, "<column pad='160 600'><input name='first' placeholder='wait_tip1'/>"
                                    "<input name='second' placeholder='wait_tip1'/></column>");
    // Both fields get the replacement label, but only the first is tapped and receives 987. The
    // second keeps its placeholder and shows the centred form.
    ExternalFun::replaceInputLabel(*sheet.require<TextInput>("second"), {.alignCenter = true});
    ExternalFun::replaceInputLabel(*sheet.require<TextInput>("first"));
    session.run("tap first\ntap Button_9\ntap Button_8\ntap Button_7");
}

void showWidgets(Session& session) {
    auto& sheet = addSheet(session, "<column pad='80' gap='40'><rich name='markup' fontSize='36'/></column>");
    const auto sentence = tr("network_error2");
    // Only the translated title is escaped, so a bracket in it cannot be read as a tag while the
    // tags after it still work. ₹500 is set at size 56 and +20% at 36.
    setMarkup(*sheet.require<RichText>("markup"), escapeMarkup(tr("menu_title")) + " <#FD6><56>₹500 <#6FE3A1><36>+20%");
    sheet.add<AnimationNumberLabel>()->setNumber(1234.5);
    sheet.add<ClipText>(Size{520, 60}, sentence, 36)->setAnchorPoint(anchor::left);

    auto* tagged = sheet.add<RichLabel>(
        RichLabelParams{.text = fmt::format("{} [fc=ffd166 fu=true1]{}[/fc] [im=props/prop_12][/im][fn=gF]100[/fn]",
                                            sentence, tr("menu_help")),
                        .fontSize = 36,
                        .dimensions = {0, 100}});
    // The label can report its size only once it has its text, so the node is fitted to it
    // afterwards.
    tagged->setSize(tagged->getLabelSize());
    for (const auto kind : {UnderLineText::Kind::Underlined, UnderLineText::Kind::Framed}) {
        sheet.add<UnderLineText>(tr("menu_settings"), TextStyle{}, kind, "")->setSize({150, 20});
    }
    auto* dots = sheet.add<UIPageViewIndicator>();
    dots->setSize({0, 70});
    // The dots have to exist before indicate can mark one of them.
    dots->refreshIndicator(5);
    dots->indicate(2);
    // colorIndex has one entry for each radio, so a new radio needs a colour as well.
    sheet.add<DropItem>(DropData{.radios = {"menu_lobby", "menu_help", "menu_settings"},
                                 .index = 2,
                                 .colorIndex = {1, 1, DropData::dimRow},
                                 .title = "menu_title"});
    session.run("tap btn_defult");
}

void showEmotes(Session& session) {
    // The repeat numbers its panels from 1, giving cell1 to cell13. The loop fills the first
    // twelve by index, and the last is left for the animation that is created by name.
    auto& grid = *addSheet(session, "<panel><grid name='cells' w='1400' columns='5'>"
                                    "<panel repeat='13' name='cell{i}' size='240'/></grid></panel>")
                      .require("cells");
    for (int index = 1; index <= 12; ++index) {
        AnimationMgr::getInstance().createMagicSpine(index, *grid.require(fmt::format("cell{}", index)), 1);
    }
    AnimationMgr::getInstance().createSpineAnime("Guider", *grid.require("cell13"), 0, Vec2{120, 160});
}

} // namespace

void addToolkit(Catalog& catalog) {
    catalog.add("avatars", showAvatars);
    catalog.add("player_popup", showPlayerPopup);
    catalog.add("side_menu", showSideMenu);
    catalog.add("keypad", showKeypad);
    catalog.add("widgets", showWidgets);
    catalog.add("emotes", showEmotes);
    catalog.add("winnings_tip", [](Session& s) { s.emptyScene().add<WithdrawTipLayer>(WithdrawTipActions{}, true); });
}

} // namespace zandrel::gallery
