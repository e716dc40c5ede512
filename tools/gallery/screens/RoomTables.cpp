/*
 * Draws a row of rummy tables and seats a player in every chair. The room layer supplies each
 * table and its chair positions; this code only numbers the tables, adds the heads and places the
 * tables in the row.
 */
#include "engine/layout/Layout.h"
#include "engine/scene/Label.h"
#include "games/rummy/play/GameRoomLayer.h"
#include "presentation/Layouts.h"
#include "presentation/ModuleRegistry.h"
#include "presentation/Modules.h"
#include "tools/gallery/Gallery.h"
#include "ui/avatar/HeadSprite.h"

namespace zandrel::gallery {
namespace {

constexpr float headSize = 96;

/// A page of rummy tables as a table list of a room would draw them, with a player in every chair.
void showRummyTables(Session& session) {
    installTranslator();
    auto* sheet = session.emptyScene().addChild(
        buildNode("<panel><night/><row name='tables' gap='260' y='50%' x='50%'/></panel>"));
    sheet->setAnchor(anchor::bottomLeft);
    sheet->fillScreen();
    auto layer = modules().create(tablemodules::RoomLayer{games::rummy.name});
    auto& row = *sheet->require("tables");
    for (int page = 0; page < layer->getShowCount(); ++page) {
        // Asked for anew on each round, because every page adds a table of its own to the row.
        auto [table, chairs] = layer->getTableParam();
        table->setName(fmt::format("table{}", page + 1));
        // Pages count from 0 but tables from 1, so page 0 becomes table1 and is labelled 001.
        table->childByTag<Label>(rummy::GameRoomLayer::TAG_TABLE_NUMBER)->setText(fmt::format("{:03}", page + 1));
        for (std::size_t chair = 0; chair < chairs.size(); ++chair) {
            // Adding the page shifts the faces, so chair 0 shows face 0 on the first table and
            // face 1 on the second.
            auto head = HeadSprite::createClipHead({.wFaceID = static_cast<int>(chair + page)}, headSize);
            head->setPosition(chairs[chair]);
            table->addChild(head);
        }
        row.addChild(table);
    }
}

} // namespace

void addRoomTables(Catalog& catalog) {
    catalog.add("rummy_tables", showRummyTables);
}

} // namespace zandrel::gallery
