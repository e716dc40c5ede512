/*
 * Shows the private rooms' keypads, the id entry and the result of creating a room, each on an
 * empty scene. The input entries are driven by taps and typing, so their pictures show real input.
 */
#include "engine/widgets/TextInput.h"
#include "features/privateroom/PrivateKeypads.h"
#include "features/privateroom/PrivateRoomScreens.h"
#include "table/privateroom/PriRoom.h"
#include "tools/gallery/Gallery.h"

namespace zandrel::gallery {

void addPrivateRooms(Catalog& catalog) {
    catalog.add("private-password", [](Session& session) {
        session.emptyScene().add<PrivatePasswdInputLayer>(nullptr, TransitionLayer::SECOND_LEVEL);
        session.run("wait 1\ntap btn_num_4\ntap btn_num_2");
    });
    catalog.add("private-number", [](Session& session) {
        session.emptyScene().add<PrivateScoreInputLayer>(nullptr, ScoreInputParam{}, TransitionLayer::SECOND_LEVEL);
        // The taps spell 2500, one digit at a time.
        session.run("wait 1\ntap btn_num_2\ntap btn_num_5\ntap btn_num_0\ntap btn_num_0");
    });
    catalog.add("private-id-entry", [](Session& session) {
        session.emptyScene().add<PrivateIdEditLayer>(nullptr, std::string(), TransitionLayer::SECOND_LEVEL);
        // Taken before anything is typed, so the field is pictured both empty and filled.
        session.shot("private-id-entry-empty");
        session.run("wait 1\ntap editbg\ntype 4711");
        session.shot("private-id-entry");
    });
    catalog.add("private-created", [](Session& session) {
        // The layer receives no room data as arguments, so the shared PriRoom must hold the id and
        // the draw count before it is created. Both values stay there after this entry.
        PriRoom::getInstance().m_tabPriData.dwPersonalRoomID = 104711;
        PriRoom::getInstance().m_tabPriData.dwDrawCountLimit = 10;
        session.emptyScene().add<PrivateCreateResLayer>(nullptr, TransitionLayer::SECOND_LEVEL);
        session.run("wait 1");
    });
}

} // namespace zandrel::gallery
