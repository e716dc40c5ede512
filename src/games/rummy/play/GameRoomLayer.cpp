/*
 * Builds the picture of one table for a room's table list, along with the positions of its chairs.
 * The number label and the status sprite are children of the table sprite and carry tags, so the
 * caller can find and update them after taking ownership of the picture.
 */
#include "games/rummy/play/GameRoomLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Pictures.h"
#include "engine/scene/Sprite.h"
#include "protocol/CMD_Game.h"

#include <fmt/format.h>

namespace zandrel::rummy {
namespace {

constexpr const char* tablePicture = "game/rummy/res/roomlist/roomtable.png";
// In the package's folder, which a game adds to the search paths.
constexpr const char* numberBackground = "Room/bg_tablenum.png";
constexpr const char* waitingFlag = "Room/flag_waitstatus.png";

constexpr float numberBackgroundY = 10;
constexpr float numberY = 12;
constexpr float statusY = 98;
constexpr float numberFontSize = 16;
constexpr Color numberColor{255, 193, 200, 255};

} // namespace

GameRoomLayerModel::TableParam GameRoomLayer::getTableParam() {
    // The chair positions are set first, so that a missing table picture still yields them, with
    // no table sprite.
    TableParam param{.chairs = {{-3, 160}, {170, 220}, {342, 160}, {310, 6}, {30, 6}}};
    auto picture = Pictures::getInstance().find(tablePicture);
    if (!picture) {
        return param;
    }
    auto table = create<Sprite>(std::move(picture));
    const float middle = table->width() / 2;
    table->add<Sprite>(fmt::format("{}{}", RES, numberBackground))->setPosition(middle, numberBackgroundY);
    // The label starts empty; the caller writes the number through TAG_TABLE_NUMBER.
    auto* number = table->add<Label>(std::string(), TextStyle{.size = numberFontSize, .fill = numberColor});
    number->setTag(TAG_TABLE_NUMBER);
    number->setPosition(middle, numberY);
    auto* status = table->add<Sprite>(fmt::format("{}{}", RES, waitingFlag));
    status->setTag(TAG_STATUS);
    status->setPosition(middle, statusY);
    param.table = std::move(table);
    return param;
}

} // namespace zandrel::rummy
