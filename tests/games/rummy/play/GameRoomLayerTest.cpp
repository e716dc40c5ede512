/*
 * Checks what the room list draws for a table: the base model gives no node and no chairs, while
 * the rummy layer builds a node with a number and a status, both found by tag, and lists five
 * chair positions.
 */
#include "games/rummy/play/GameRoomLayer.h"

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "tests/support/EngineTest.h"

namespace zandrel::rummy {
namespace {

using GameRoomLayerTest = EngineTest;

TEST_F(GameRoomLayerTest, TheBaseDrawsNoTableAndShowsThreeAPage) {
    GameRoomLayerModel base;
    const auto param = base.getTableParam();
    EXPECT_EQ(param.table, nullptr);
    EXPECT_TRUE(param.chairs.empty());
    EXPECT_EQ(base.getShowCount(), 3);
}

TEST_F(GameRoomLayerTest, ARummyTableHasItsNumberItsStateAndFiveChairs) {
    GameRoomLayer layer;
    const auto param = layer.getTableParam();
    ASSERT_NE(param.table, nullptr);
    // The expected x comes from the table's own width, so both children stay centred if the
    // picture changes size; their heights of 12 and 98 are fixed.
    const float middle = param.table->width() / 2;
    auto* number = param.table->childByTag<Label>(GameRoomLayer::TAG_TABLE_NUMBER);
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->text(), "");
    EXPECT_EQ(number->position(), (Vec2{middle, 12}));
    auto* status = param.table->childByTag<Sprite>(GameRoomLayer::TAG_STATUS);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->position(), (Vec2{middle, 98}));
    EXPECT_EQ(param.chairs, (std::vector<Vec2>{{-3, 160}, {170, 220}, {342, 160}, {310, 6}, {30, 6}}));
    EXPECT_EQ(layer.getShowCount(), 3);
    // Each call draws a table of its own.
    EXPECT_NE(layer.getTableParam().table, param.table);
}

} // namespace
} // namespace zandrel::rummy
