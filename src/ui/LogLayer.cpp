/*
 * Loads a layout with two buttons and binds each to the shared log manager; the layer itself keeps
 * no state.
 */
#include "ui/LogLayer.h"

#include "presentation/Buttons.h"
#include "presentation/Layouts.h"
#include "ui/LogManager.h"

namespace zandrel {

void LogLayer::ctor() {
    bindButtons(*ExternalFun::loadRootCSBNew("LogLayer.csb", *this),
                {{"report", [] { LogManager::getInstance().openDocumentInResourceFolder(); }},
                 {"clear", [] { LogManager::getInstance().cleanGameLog(); }}},
                ClickSound::Off);
}

} // namespace zandrel
