/*
 * Shows the engine's widgets through sample layouts: components, controls, a pop-up, a web view
 * and the deck of cards. Every entry goes through showSample, which sets up the gallery's files
 * and texts, loads the named layout into an empty scene and returns its root. The entries then
 * find nodes under that root by name and fill them, so those names must match the layout files.
 */
#include "engine/io/Files.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/RichText.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TextInput.h"
#include "engine/widgets/Texts.h"
#include "engine/widgets/WebView.h"
#include "foundation/Language.h"
#include "foundation/Preferences.h"
#include "tools/gallery/Gallery.h"

namespace zandrel::gallery {
namespace {

/// The samples have texts of their own, which are not shipped.
Widget& showSample(Session& session, const std::string& name) {
    // The search path has to come first, because both texts.json and the layout are found by names
    // under gallery/ in that folder.
    files().addSearchPath(sourcePath("tools/gallery/res").string());
    setTranslator([texts = Json::parse(files().read("gallery/texts.json").value()).value()](std::string_view key) {
        // In English the key rich_before is looked up as it stands, otherwise as rich_before_hi. A
        // key without such a text falls back to tr, so the samples can use the client's own texts
        // too.
        const auto text = texts[std::string(key) + (preferences().bLanguageEn ? "" : "_hi")].text();
        return text ? *text : tr(key);
    });
    return *session.emptyScene().addChild(loadLayout("gallery/" + name));
}

/// A player's name and figures come from the servers, in no language.
void showComponents(Session& session) {
    auto& root = showSample(session, "Components");
    setText(*root.require("sample_name"), "Guest48213");
    setText(*root.require("sample_id"), "ID:100482");
    setText(*root.require("sample_amount"), "₹2.5L");
}

void showControls(Session& session) {
    auto& root = showSample(session, "Controls");
    root.require<TextInput>("password")->setText("secret");
    root.require<TextInput>("phone")->setText("9876543210");
    root.require<TextInput>("phone")->beginEditing();

    auto* list = root.require<ListView>("list");
    // The rows cover three states: day 1 has its claim button disabled, day 2 is selected and the
    // others are plain. Amounts run from ₹25 to ₹200.
    for (int day = 1; day <= 8; ++day) {
        auto* row = list->addItem();
        setText(*row->require("amount"), fmt::format("₹{}", day * 25));
        row->setSelected(day == 2);
        row->require<Widget>("claim")->setEnabled(day != 1);
    }

    auto* rich = root.require<RichText>("rich");
    // This is a copy, so making it bold and coloured leaves the base style for the text around the
    // amount.
    auto money = rich->baseStyle();
    money.bold = true;
    money.fill = themeColor("money");
    rich->addText({translate("rich_before"), rich->baseStyle()});
    rich->addImage("emoji:🪙", 40);
    rich->addText({" ₹1,250 ", money});
    rich->addText({translate("rich_after"), rich->baseStyle()});
}

void showCards(Session& session) {
    constexpr int ranks = 13;
    constexpr int suitStep = 16;
    constexpr std::array jokersAndBack{78, 79, 0};
    auto* grid = showSample(session, "Cards").require("cards");
    const auto addCard = [grid](int card) {
        grid->add<Sprite>(fmt::format("rummy/res/game_res/cards/card_player_{}.png", card));
    };
    for (int i = 0; i < 4 * ranks; ++i) {
        // Each suit starts 16 after the one before and ranks count from 1: i = 0 gives 1, i = 12
        // gives 13, i = 13 gives 17 and i = 51 gives 61. The three numbers in jokersAndBack fall
        // outside this sequence and are added separately.
        addCard(i / ranks * suitStep + i % ranks + 1);
    }
    std::ranges::for_each(jokersAndBack, addCard);
}

} // namespace

void addLook(Catalog& catalog) {
    catalog.add("components", showComponents);
    catalog.add("controls", showControls);
    catalog.add("popup", [](Session& session) { showSample(session, "Popup"); });
    catalog.add("web", [](Session& session) {
        showSample(session, "Web").require<WebView>("web")->loadUrl("https://pay.example.com/order/48213");
    });
    catalog.add("cards", showCards);
}

} // namespace zandrel::gallery
