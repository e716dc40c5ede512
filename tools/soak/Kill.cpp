#include "tools/soak/Soak.h"
namespace zandrel::soak {
void soakKills(const SoakOptions&, const Path&) { throw SoakFailure("not yet"); }
}
