/*
 * Compares what the rummy table and the balance labels show with the sandbox's own record, and
 * plays for the player. The checks turn both sides into text and hand them to expectSame, which
 * throws NotYet on a difference, because the screen may still be catching up. playTurn works
 * through driver.run, so it depends on commands registered elsewhere, such as `tap` and `see`, as
 * well as on `cards-agree` from here.
 */
#include "features/wallet/BankInfoLayer.h"
#include "foundation/Money.h"
#include "games/rummy/play/view/PileView.h"
#include "sandbox/rummy/Strategy.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Pointer.h"
#include "tools/drive/RummyPlayer.h"

#include <fmt/format.h>

namespace zandrel::drive {
namespace {

namespace server = sandbox::rummy;
using rummy::CardSprite;

void expectSame(std::string_view what, const std::string& shown, const std::string& expected) {
    if (shown != expected) {
        throw NotYet(fmt::format("{} is shown as [{}], not [{}]", what, shown, expected));
    }
}

// Sorts its own copy. The hand on screen lies in the order of its groups, so only the sorted names
// can be compared.
std::string sortedNames(server::Cards cards) {
    std::ranges::sort(cards);
    return server::namesOf(cards);
}

void expectCardsAgree(Driver& driver) {
    const auto& table = runningTable(driver);
    const auto& player = table.hand()->player(table.playerChair());
    server::Cards shown;
    std::ranges::transform(handSprites(driver), std::back_inserter(shown), &CardSprite::getCardData);
    // A player who is out must be shown with no cards, whatever the sandbox still holds for them.
    expectSame("the hand", sortedNames(shown), player.isOut() ? "" : sortedNames(player.cards()));

    const auto& piles = onScreen<rummy::PileView>(driver);
    // The open pile must agree card by card and in order, the closed deck only in its size.
    expectSame("the open pile", server::namesOf(piles.openCards()), server::namesOf(table.hand()->openPile()));
    expectSame("the closed deck", std::to_string(piles.closedCount()),
               std::to_string(table.hand()->closedDeck().size()));
}

void expectGroups(const Driver& driver, const std::string& expected) {
    const auto row = Target::parse("hand_row").matches(driver.stage());
    const Node* group = nullptr;
    std::vector<std::string> words;
    for (const auto* sprite : handSprites(driver)) {
        // exchange stores this card's parent and returns the previous one, so a bar is added just
        // where the parent changes and none before the first card: two cards in one group and one
        // in the next give "A B | C".
        if (const auto* before = std::exchange(group, sprite->parent()); before && before != group) {
            words.emplace_back("|");
        }
        // A card counts as raised when it stands more than one unit above the row; a smaller
        // difference is ignored.
        const bool raised = sprite->position().y > row.at(0)->position().y + 1;
        words.push_back(rummy::cardName(sprite->getCardData()) + (raised ? "^" : ""));
    }
    expectSame("the hand", fmt::format("{}", fmt::join(words, " ")), expected);
}

void expectBalanceAgrees(Driver& driver) {
    const auto* player = driver.sandbox().accounts().player();
    const auto entries = driver.sandbox().ledger().entriesOf(player ? player->userId : 0);
    // The ledger's last entry holds the current balance; a player without entries has 0.
    const Money balance = entries.empty() ? 0 : entries.back().balance;
    const auto seat = Target::parse("UserNode_4/User_score");
    // Whether the seat's label exists decides both where the balance is read and how the expected
    // amount is written, as the table and the lobby format it differently.
    const bool seated = !seat.matches(driver.stage()).empty();
    const auto shown = textOf((seated ? seat : Target::parse("coinContent/txt_score")).require(driver.stage()));
    expectSame("the balance", shown.value_or(""), seated ? ExternalFun::getScoreString(balance) : rupeeText(balance));

    const auto box = Target::parse("BankInfoLayer/image_show_bank/text_value");
    // The safe box is checked only while its panel is visible.
    if (!box.visibleMatches(driver.stage()).empty()) {
        const auto saved = driver.sandbox().ledger().entriesOf(player ? player->userId : 0, sandbox::Purse::SafeBox);
        expectSame("the safe box", textOf(box.require(driver.stage())).value_or(""),
                   bankAmountText(saved.empty() ? 0 : saved.back().balance));
    }
}

void playTurn(Driver& driver) {
    if (!runningTable(driver).awaitsPlayer()) {
        throw NotYet("it is not the player's turn");
    }
    driver.run("see deal_frame");
    driver.run("tap card_pool");
    driver.run("see finish_frame");
    driver.run("cards-agree");

    // The choice has to wait until the card is drawn, so that the hand includes it. `cards-agree`
    // has passed by then, so the card chosen from the sandbox's hand is also on screen to be
    // tapped.
    const auto& table = runningTable(driver);
    const auto choice = server::chooseDiscard(table.hand()->player(table.playerChair()).cards(), table.hand()->magic());
    driver.run("tap hand/card_" + rummy::cardName(choice.card));
    driver.run("tap Button_discard");
    driver.run("absent finish_frame");
}

} // namespace

void addRummyCommands(Driver& driver) {
    auto& commands = driver.commands();
    commands.add("cards-agree", [&](CommandLine&) { expectCardsAgree(driver); });
    commands.add("balance-agrees", [&](CommandLine&) { expectBalanceAgrees(driver); });
    commands.add("groups CARDS | CARDS...", [&](CommandLine& line) { expectGroups(driver, line.rest()); });
    commands.add("play-turn", [&](CommandLine&) { playTurn(driver); });
    // Seeded once here and shared by all runs of `play-hand`: each hand continues the sequence,
    // and the same seed gives the same sequence again.
    const auto whims = std::make_shared<Random>(driver.options().seed);
    commands.add("play-hand", [&, whims](CommandLine&) { playHand(driver, *whims); });
}

} // namespace zandrel::drive
