// Built against the net library: the sessions, web requests and the native host are found, and so is what a session
// binds to, but no node, no widget and nothing of the presentation layer.
#include "engine/core/Anchor.h"
#include "net/HttpRequest.h"
#include "net/SessionManager.h"
#include "platform/MultiPlatform.h"

#if defined(ZANDREL_A_NODE)
#include "engine/scene/Node.h"
#elif defined(ZANDREL_A_NODE_IN_ANGLE_BRACKETS)
#include <engine/scene/Node.h>
#elif defined(ZANDREL_A_TOAST)
#include "presentation/Toast.h"
#elif defined(ZANDREL_A_LAYOUT)
#include "engine/layout/Layout.h"
#endif
