/*
 * Fills a list with rows of rooms and can bring one of them to the top. Each filling starts from
 * an empty list, asks bestMatch() which row to mark, and then gives every row its stakes and a
 * button that either plays or adds cash. The spacer that scrolling may add is a list item like the
 * rows, so the next filling clears it away too.
 */
#include "lobby/rooms/RoomRows.h"

#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/layout/Layout.h"
#include "engine/scene/Label.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Texts.h"
#include "foundation/Language.h"
#include "foundation/Money.h"
#include "lobby/rooms/RoomRules.h"
#include "presentation/Buttons.h"

namespace zandrel {
namespace {

constexpr Money bootsPerPot = 1024;

std::string stakeText(Money amount) {
    return rupeeSign + ExternalFun::formatScoreSpecil(amount);
}

// Whether amounts or the word for free are shown depends on the login's current server type, not
// on the room's own, so all rows of one filling agree.
void showStakes(Node& row, const GameRoom& room) {
    const bool gold = loginState().nCurGameServerType == yl::GAME_GENRE_GOLD;
    row.require<Label>("txt_boot")->setText(gold ? stakeText(room.lCellScore) : tr("room_free"));
    row.require<Label>("txt_min")->setText(gold ? entryRangeText(room) : tr("room_free"));
    if (auto* limit = row.find<Label>("txt_limit")) {
        constexpr Money mostBoot = std::numeric_limits<Money>::max() / bootsPerPot;
        // The boot is clamped before it is multiplied, so the product cannot overflow Money. A
        // boot of 10 gives 10240, and a negative one counts as 0.
        limit->setText(stakeText(std::clamp<Money>(room.lCellScore, 0, mostBoot) * bootsPerPot));
    }
    if (auto* jackpot = row.find<Label>("txt_jackpot")) {
        jackpot->setText(rupeeText(room.lJackpotScore));
    }
    row.require("Image_1")->setVisible(room.cbExtraWinPro != 0);
    row.require<Label>("per")->setText(std::to_string(room.cbExtraWinPro));
}

void showButton(Button& button, const GameRoom& room, Money balance, const RoomRowActions& actions) {
    const bool affordable = balance >= room.lEnterScore;
    button.setImage(affordable ? "resource/room/btn_playnow.png" : "resource/room/btn_addcash.png");
    button.setTitleColor(themeColor(affordable ? "ink" : "text"));
    setTextKey(button, affordable ? "room_play_now" : "plaza_add_cash");
    // The add-cash button is always enabled. The play button is disabled only above a positive
    // maximum: with 500, a balance of 500 may play and 501 may not.
    button.setEnabled(!affordable || room.lMaxTableScore <= 0 || balance <= room.lMaxTableScore);
    // bind_front copies the chosen action and the room into the button, so neither `actions` nor
    // the span has to outlive this call.
    bindButton(button, std::bind_front(affordable ? actions.play : actions.addCash, room));
}

} // namespace

void showRoomRows(ListView& list, std::span<const GameRoom> rooms, Money balance, const RoomRowActions& actions) {
    list.removeAllItems();
    const auto best = bestMatch(rooms, balance);
    for (std::size_t index = 0; index < rooms.size(); ++index) {
        Widget& row = *list.addItem();
        row.setName("cell" + std::to_string(index + 1));
        // `best` is empty when the balance affords no room; an empty optional equals no index, so
        // no row is marked.
        row.setSelected(index == best);
        row.require("Panel_best")->setVisible(index == best);
        showStakes(row, rooms[index]);
        showButton(*row.require<Button>("btn_play"), rooms[index], balance, actions);
    }
}

void scrollRowToTop(ListView& list, std::size_t index) {
    if (!list.item(0)) {
        return;
    }
    // The row height and the greatest offset read below must already reflect rows that were added
    // just before.
    list.layoutNow();
    // Takes every row to be as high as the first.
    const float above = static_cast<float>(index) * (list.item(0)->height() + list.content().flow().gap.y);
    const float overflow = list.maxOffset();
    // If the list already scrolls, only the missing distance is added: a row 400 down with a
    // greatest offset of 300 needs 100. If everything fits, a list 500 high and a row 200 down get
    // a spacer of 300.
    const float spacer = overflow > 0 ? above - overflow : list.height() - above;
    if (spacer > 0) {
        list.addItem(create<Node>())->setSize({list.width(), spacer});
    }
    list.scrollTo(above);
}

} // namespace zandrel
