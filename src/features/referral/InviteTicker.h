#pragma once

#include "protocol/ReferralRecords.h"

namespace zandrel {

class RichText;

/// The markup of one message. The nickname shows as it stands.
std::string inviteNotice(const std::string& nickName, int invited);

/// Runs one message after another through the label's parent, in place of earlier ones. Only the names are the
/// server's: the figures are drawn at random. No names leave it blank.
void runInviteTicker(RichText& label, const std::vector<tagAgentName>& names);

} // namespace zandrel
