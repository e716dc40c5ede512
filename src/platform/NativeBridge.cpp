#include "platform/NativeBridge.h"

#include "platform/Bridge_android.h"
#include "platform/Bridge_ios.h"

namespace zandrel {

NativeBridge* NativeBridge::current() {
    if (auto* android = Bridge_android::current()) {
        return android;
    }
    return Bridge_ios::current();
}

} // namespace zandrel
