// Built against the net library and the sandbox: a record whose fields name all its members is read by a session,
// served by the sandbox and listed in a message table, and a record whose fields do not builds in none of them.
#include "net/ReportingSession.h"
#include "protocol/MessageType.h"
#include "sandbox/core/PacketServer.h"

namespace zandrel {

struct tagClaimDay {
    std::uint16_t wYear{};
    std::uint16_t wMonth{};

    static constexpr auto fields =
        descriptors(field("wYear", &tagClaimDay::wYear), field("wMonth", &tagClaimDay::wMonth));
};

/// Every member has its field, a text and a nested record among them, and the sender may leave off the last.
struct CMD_GP_Claimed {
    std::int64_t lRewardCount{};
    std::uint32_t dwMessageID{};
    std::string szTitle;
    tagClaimDay claimTime;
    std::array<std::uint8_t, 3> cbKinds{};
    std::optional<std::int64_t> lUserScore;

    static constexpr auto fields = descriptors(
        field("lRewardCount", &CMD_GP_Claimed::lRewardCount), field("dwMessageID", &CMD_GP_Claimed::dwMessageID),
        field("szTitle", &CMD_GP_Claimed::szTitle, 16), field("claimTime", &CMD_GP_Claimed::claimTime),
        field("cbKinds", &CMD_GP_Claimed::cbKinds), field("lUserScore", &CMD_GP_Claimed::lUserScore));
};

/// A member added without its field: no body holds it, and a decoder reads the next field from its bytes.
struct CMD_GP_ClaimedWithoutAField {
    std::int64_t lRewardCount{};
    std::int64_t lUserScore{};
    std::uint32_t dwMessageID{};

    static constexpr auto fields = descriptors(field("lRewardCount", &CMD_GP_ClaimedWithoutAField::lRewardCount),
                                               field("dwMessageID", &CMD_GP_ClaimedWithoutAField::dwMessageID));
};

/// The same, appended as an optional.
struct CMD_GP_ClaimedWithoutAnOptionalField {
    std::int64_t lRewardCount{};
    std::uint32_t dwMessageID{};
    std::optional<std::string> szTitle;

    static constexpr auto fields =
        descriptors(field("lRewardCount", &CMD_GP_ClaimedWithoutAnOptionalField::lRewardCount),
                    field("dwMessageID", &CMD_GP_ClaimedWithoutAnOptionalField::dwMessageID));
};

/// One member named twice, so that the count of fields still agrees with the members.
struct CMD_GP_ClaimedTwice {
    std::uint32_t dwUserID{};
    std::uint32_t dwMessageID{};

    static constexpr auto fields = descriptors(field("dwUserID", &CMD_GP_ClaimedTwice::dwUserID),
                                               field("dwUserID", &CMD_GP_ClaimedTwice::dwUserID));
};

#if defined(ZANDREL_A_FIELD_OF_ANOTHER_RECORD)
struct CMD_GP_ClaimedElsewhere {
    std::int64_t lRewardCount{};
    std::uint32_t dwMessageID{};

    static constexpr auto fields = descriptors(field("lRewardCount", &CMD_GP_ClaimedElsewhere::lRewardCount),
                                               field("dwMessageID", &CMD_GP_Claimed::dwMessageID));
};
#endif

#if defined(ZANDREL_A_REPLY_WITH_A_MEMBER_WITHOUT_ITS_FIELD)
using Claimed = CMD_GP_ClaimedWithoutAField;
#elif defined(ZANDREL_A_REPLY_WITH_AN_OPTIONAL_MEMBER_WITHOUT_ITS_FIELD)
using Claimed = CMD_GP_ClaimedWithoutAnOptionalField;
#elif defined(ZANDREL_A_REPLY_WITH_A_MEMBER_NAMED_TWICE)
using Claimed = CMD_GP_ClaimedTwice;
#else
using Claimed = CMD_GP_Claimed;
#endif

#if defined(ZANDREL_A_SANDBOX_RECORD_WITH_A_MEMBER_WITHOUT_ITS_FIELD)
using Served = CMD_GP_ClaimedWithoutAField;
#else
using Served = CMD_GP_Claimed;
#endif

#if defined(ZANDREL_A_MESSAGE_WITH_A_MEMBER_WITHOUT_ITS_FIELD)
using Listed = CMD_GP_ClaimedWithoutAField;
#else
using Listed = CMD_GP_Claimed;
#endif

// A session hands the reply to its owner.
using ClaimOutcome = std::variant<SessionClosed, Reply<1, Claimed>>;

class ClaimSession : public ReportingSession<ClaimOutcome> {
public:
    using ReportingSession::ReportingSession;

    bool onSocketEvent(std::uint16_t, std::uint16_t, InputStream& body) override {
        return deliver<Reply<1, Claimed>>(body);
    }
};

// The sandbox reads the record and sends it back.
void serveClaims(sandbox::PacketServer& server) {
    server.on<Served>(3, 4, [](sandbox::Link& link, const Served& claim) { link.send(3, 5, claim); });
}

// A table of messages describes it.
MessageType claimMessage() {
    return ZANDREL_REPLY(3, 5, bodyOf<Listed>());
}

} // namespace zandrel
