#pragma once

#include "table/privateroom/PriFrame.h"
#include "ui/PopupLayer.h"

namespace zandrel::rummy {

/// Joining a room in which every player pays: the room, the diamonds that joining costs and its rounds, with the
/// choice to enter or to give up.
class PriRoomAAPayLayer final : public PopupLayer {
public:
    static constexpr const char* layoutName = "rummy/res/privateroom/PrivateRoomAAPayLayer.csb";
    static constexpr const char* moduleName = "rummy/PriRoomAAPayLayer";

    enum Control { BTN_CLOSE = 100, TAG_MASK = 101, BTN_ENTERGAME = 107 };

    PriRoomAAPayLayer(PriJoinInfo param, int level);

    /// The texts the dialog shows for a join parameter.
    struct Texts {
        std::string roomId;
        std::string consume;
        std::string rounds;
        std::optional<std::string> rule; ///< None when the bytes after the record are too few.
    };
    static Texts textsOf(const PriJoinInfo& param);

private:
    void ctor() override;
    void leave();
    void enter();

    PriJoinInfo _param;
};

} // namespace zandrel::rummy
