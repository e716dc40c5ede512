// Built against the foundation library: its own headers and those of its links are found, with quotes or angle
// brackets; a header of a library above it, or of one that it does not link, is not.
#include "foundation/Money.h"
#include <protocol/Codec.h>

#if defined(ZANDREL_QUOTED_UPWARD)
#include "ui/QueryDialog.h"
#elif defined(ZANDREL_ANGLED_UPWARD)
#include <ui/QueryDialog.h>
#elif defined(ZANDREL_NOT_LINKED)
#include "engine/scene/Node.h"
#endif
