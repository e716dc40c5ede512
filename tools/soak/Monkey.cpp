#include "tools/soak/Soak.h"
namespace zandrel::soak {
void soakMonkey(const SoakOptions&) { throw SoakFailure("not yet"); }
}
