/*
 * Makes the lobby's tiles by cloning models from the layout, either one rummy tile or a tall first
 * tile followed by a list of two-row columns. Both forms share the same click handling, which
 * tells a tap from a drag and passes the game to the caller's callback. Grid tiles also get art, a
 * hot or new mark, and for the crash game a jackpot panel that an optional ticker keeps moving.
 * New accounts are shown a pointing hand.
 */
#include "lobby/plaza/GameTiles.h"

#include "account/RoomLookup.h"
#include "account/UserParts.h"
#include "account/UserState.h"
#include "engine/scene/Label.h"
#include "engine/scene/Skeleton.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Template.h"
#include "engine/widgets/Texts.h"
#include "lobby/plaza/JackpotTicker.h"
#include "lobby/plaza/Touches.h"
#include "lobby/rooms/GameKinds.h"
#include "ui/AnimationMgr.h"

#include <cmath>

namespace zandrel {
namespace {

constexpr std::size_t singleTileIndex = 10;
constexpr std::size_t gridRows = 2;
/// A touch that ends further than this from its start, along either axis, was a drag.
constexpr float tapSlack = 30;
constexpr int tileColours = 5;

enum Mark { Hot = 1, New };

struct TileArt {
    int kind;
    const char* skeleton;
    const char* clip;
};

constexpr TileArt tileArts[] = {
    {57, "rummy", "rummy"},
    {58, "car", "car"},
    {59, "7updown", "7updown"},
    {60, "AB", "AB"},
    {62, "teenpatti", "teenpatti"},
    {63, "AK47", "AK47"},
    {64, "joker", "joker"},
    {65, "dragon", "dragon"},
    {66, "crash", "icon_jackpot"},
    {67, "3patti", "3patti"},
    {70, "jm", "jm"},
    {71, "canesha", "canesha"},
    {72, "sp_fruitslots", "sp_fruitslots"},
    {73, "golden", "golden"},
};

bool isNewAccount() {
    return loginState().tabAccountInfo.cbRegister == 1;
}

void loop(Node& holder, const char* skeleton, const char* clip) {
    auto* animation = holder.add<Skeleton>(fmt::format("resource/ani/{}.json", skeleton));
    animation->setName(skeleton);
    animation->setFrameRate(decorationSteps);
    animation->play(clip, Skeleton::forever);
}

void pointAtFirstGame(const Node& tile) {
    if (isNewAccount()) {
        loop(*tile.require("hand"), "sp_hand", "sp_hand");
    }
}

std::shared_ptr<Widget> tileFrom(const Node& model, const GameEntry& game, const TileTap& onTap) {
    auto tile = cloneNode(model);
    tile->setName(tileName(game._KindID));
    // The handler copies the game, so the tile does not depend on the caller's list. It holds the
    // widget as a plain pointer, because a shared one would make the tile own itself and never be
    // freed.
    tile->onClick([widget = tile.get(), game, onTap] {
        const Vec2 moved = widget->touch().location - widget->touch().start;
        if (std::abs(moved.x) <= tapSlack && std::abs(moved.y) <= tapSlack) {
            ExternalFun::playClickEffect();
            onTap(game);
        }
    });
    return tile;
}

/// False for a game that has no art, whose tile only promises it.
bool showArt(Widget& tile, const GameEntry& game) {
    Node& holder = *tile.require("art");
    const auto* art = std::ranges::find(tileArts, game._KindID, &TileArt::kind);
    if (art == std::end(tileArts)) {
        tile.setImage("resource/hall/tile_closed.png");
        holder.add<Sprite>("resource/hall/img_game.png");
        setTextKey(*tile.require("txt_name"), "game_coming_soon");
        return false;
    }
    // The remainder picks one of five backgrounds: kinds 57 and 62 both leave 2 and share
    // tile_2.png.
    tile.setImage(fmt::format("resource/hall/tile_{}.png", game._KindID % tileColours));
    loop(holder, art->skeleton, art->clip);
    if (game._KindID == kinds::rummy) {
        // Its fan of cards is wider than a tile.
        holder.setScale(0.9F);
    }
    setTextSource(*tile.require("txt_name"), [game] { return gameTitle(game); });
    return true;
}

void showMark(Sprite& mark, std::optional<int> kind) {
    // An absent kind or any number other than 1 and 2 hides the mark.
    mark.setVisible(kind == Hot || kind == New);
    mark.setFrameRate(decorationSteps);
    if (kind == Hot) {
        mark.setPicture("resource/hall/tab_hot.png");
        mark.runAction(act::forever(act::sequence({throb(1.15F, 1.1F, 0.15), act::delay(1.5)})));
    } else if (kind == New) {
        mark.setPicture("resource/hall/tab_new.png");
        // The turns add up to zero (15 - 30 + 15), so the mark is upright again before it throbs
        // and does not drift over the repeats.
        mark.runAction(act::forever(act::sequence(
            {act::rotateBy(0.5, 15), act::rotateBy(1, -30), act::rotateBy(0.5, 15), throb(1.2F, 1, 0.25)})));
    }
}

void showJackpot(Node& panel, JackpotTicker* ticker) {
    panel.setVisible(true);
    // Stays empty when the crash game has no rooms, which the ticker can tell from a jackpot of
    // zero. Otherwise the first room's jackpot counts, converted to rupees.
    std::optional<double> base;
    if (const auto rooms = roomLookup().roomsOf(kinds::crash); !rooms.empty()) {
        base = static_cast<double>(rooms.front().lJackpotScore) / hundredthsPerRupee;
    }
    panel.require<Label>("num")->setText(jackpotText(0));
    if (ticker) {
        ticker->add(panel, base);
    }
}

std::shared_ptr<Widget> gridTile(const Node& model, const GameEntry& game, const TileTap& onTap,
                                 JackpotTicker* ticker) {
    auto tile = tileFrom(model, game, onTap);
    // A tile that only promises its game takes no touches, so its click handler stays silent.
    tile->setTouchEnabled(showArt(*tile, game));
    showMark(*tile->require<Sprite>("mark"), game.show_icon);
    if (game._KindID == kinds::crash) {
        showJackpot(*tile->require("jackpot"), ticker);
    }
    const std::string& guided = processState().tabSystemConfig.Guider;
    // The configured guide name chooses the tile that gets the finger; with none configured it is
    // "teenpatti".
    if (isNewAccount() && game._GameName == (guided.empty() ? "teenpatti" : guided)) {
        // At the tile's own pointer, not at the manager's usual place in the middle of the screen, and small enough
        // to leave the game's name readable.
        constexpr float fingerScale = 0.8F;
        Node& hand = *tile->require("hand");
        AnimationMgr::getInstance().createSpineAnime(guideFinger, hand, Skeleton::forever, Vec2{}, fingerScale);
        // Has to follow the call above, which puts the finger under this node; the slower drawing
        // rate is set on each child.
        for (Node* finger : hand.children()) {
            finger->setFrameRate(decorationSteps);
        }
    }
    return tile;
}

} // namespace

const GameEntry* singleTileEntry(std::span<const GameEntry> games) {
    // Position comes before kind: with eleven or more games the eleventh is taken, whatever it is.
    // Shorter lists are searched for rummy, and null means that there is none. The pointer leads
    // into the caller's list and lives no longer than it.
    if (games.size() > singleTileIndex) {
        return &games[singleTileIndex];
    }
    const auto rummy = std::ranges::find(games, kinds::rummy, &GameEntry::_KindID);
    return rummy == games.end() ? nullptr : &*rummy;
}

// Tiles are named and looked up through this one function, so a change of the format reaches both
// sides.
std::string tileName(int kindId) {
    return std::to_string(kindId) + "_icon";
}

void addSingleTile(Node& panel, const GameEntry& game, const TileTap& onTap) {
    // Only the click and the pointer are added here; art and mark stay as the model has them.
    pointAtFirstGame(*panel.addChild(tileFrom(*panel.require("rummy_tile"), game, onTap)));
}

void addTileGrid(Node& panel, std::span<const GameEntry> games, const TileTap& onTap, JackpotTicker* ticker) {
    if (games.empty()) {
        return;
    }
    panel.require("grid")->setVisible(true);
    auto* tall = panel.require("first")->addChild(tileFrom(*panel.require("tall_tile"), games.front(), onTap));
    showArt(*tall, games.front());
    pointAtFirstGame(*tall);

    auto* list = panel.require<ListView>("games");
    const Node& model = *panel.require("grid_tile");
    Node* column = nullptr;
    for (const GameEntry& game : games.subspan(1)) {
        // A new column starts when the last one holds two tiles. Six games make the tall tile and
        // then columns of 2, 2 and 1.
        if (!column || column->childCount() == gridRows) {
            column = list->addItem();
        }
        column->addChild(gridTile(model, game, onTap, ticker));
    }
}

} // namespace zandrel
