/*
 * Reads and writes the optional records of a club change. They follow one another with no tag
 * between them, so both functions must keep the same order of kinds or the bytes fall into the
 * wrong record.
 */
#include "protocol/CMD_Club.h"

namespace zandrel {
inline namespace CMD_Club {

GroupChange readGroupChange(InputStream& in, std::uint8_t kindBits) {
    GroupChange change;
    if (kindBits & UPGROUP_KIND_WEALTH) {
        change.wealth = read_netdata<tagIMGroupWealth>(in);
    }
    if (kindBits & UPGROUP_KIND_PROPERTY) {
        change.property = read_netdata<tagIMGroupProperty>(in);
    }
    if (kindBits & UPGROUP_KIND_BATTLERULE) {
        change.battleRule = read_netdata<tagIMGroupBattleRule>(in);
    }
    return change;
}

void writeGroupChange(OutPutStream& out, const GroupChange& change) {
    // Only presence decides what is written. The kind bits are not, so the caller must send
    // `kindBits()` in the head before these records.
    if (change.wealth) {
        write_netdata(out, *change.wealth);
    }
    if (change.property) {
        write_netdata(out, *change.property);
    }
    if (change.battleRule) {
        write_netdata(out, *change.battleRule);
    }
}

} // namespace CMD_Club
} // namespace zandrel
