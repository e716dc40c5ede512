/*
 * Signs in as a guest, lays the payer's form over the running scene, fills it in and submits it.
 * The last script checks that the e-mail reached the sandbox's user state and that the form has
 * gone, so the shot must be taken before it.
 */
#include "engine/scene/Stage.h"
#include "features/wallet/BandingLayer.h"
#include "tools/gallery/Gallery.h"

namespace zandrel::gallery {

/// No button of the lobby leads to the payer's form.
void addPayer(Catalog& catalog) {
    catalog.add("payer-binding", [](Session& session) {
        session.run("start\ntap btn_guest\nsee btn_userinfo\nwait 3");
        stage().runningScene()->add<BandingLayer>(nullptr, BandingParam{.type = BandingParam::Type::Payment}, 1);
        session.run("tap edit_name\ntype Asha\ntap edit_email\ntype asha+pay@example.in\n"
                    "tap sp_mobileNumber\ntype 9876543210\nkey enter");
        session.shot("payer-binding");
        session.run("tap btn_sure\nsandbox expect state.userInfo.payEmail asha+pay@example.in\nabsent edit_name");
    });
}

} // namespace zandrel::gallery
