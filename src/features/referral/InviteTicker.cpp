#include "features/referral/InviteTicker.h"

#include "foundation/Language.h"
#include "foundation/Text.h"
#include "ui/Markup.h"

namespace zandrel {
namespace {

constexpr int fewestInvited = 5;
constexpr int mostInvited = 2000;
constexpr int rupeesPerFriend = 10;
constexpr double leadInSeconds = 0.5;
constexpr double passSeconds = 10;
constexpr int shortestRest = 3;
constexpr int longestRest = 8;

} // namespace

std::string inviteNotice(const std::string& nickName, int invited) {
    using ExternalFun::replaceAll;
    std::string markup = replaceAll(tr("refer_ticker"), "{count}", std::to_string(invited));
    markup = replaceAll(markup, "{amount}", std::to_string(invited * rupeesPerFriend));
    return replaceAll(markup, "{name}", escapeMarkup(nickName));
}

void runInviteTicker(RichText& label, const std::vector<tagAgentName>& names) {
    label.stopAllActions();
    if (names.empty()) {
        label.clear();
        return;
    }
    const std::string& nickName = rng().pick(names).szNickName;
    setMarkup(label, inviteNotice(nickName, rng().between(fewestInvited, mostInvited)));
    label.layoutNow();

    const Size area = label.parent()->size();
    label.setPosition(area.width, area.height / 2);
    label.runAction(act::sequence({
        act::delay(leadInSeconds),
        act::moveTo(passSeconds, {-label.width() - area.width, area.height / 2}),
        act::after(rng().between(shortestRest, longestRest), [&label, names] { runInviteTicker(label, names); }),
    }));
}

} // namespace zandrel
