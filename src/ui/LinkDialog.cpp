#include "ui/LinkDialog.h"

#include "engine/scene/Label.h"
#include "foundation/Language.h"
#include "presentation/Toast.h"

namespace zandrel {
namespace {

constexpr float messageSize = 38;
constexpr double toastSeconds = 2;

} // namespace

LinkDialog::LinkDialog(std::string link, std::function<bool(const std::string&)> copy)
    : QueryDialog(
          "link_not_opened",
          [link, copy = std::move(copy)](bool copying) {
              if (copying) {
                  showToast(tr(copy(link) ? "link_copied" : "link_not_copied"), toastSeconds);
              }
          },
          messageSize, QUERY_SURE_CANCEL),
      link_(std::move(link)) {}

void LinkDialog::ctor() {
    QueryDialog::ctor();
    setName("LinkDialog");
    // The address is shown as it stands: it is no text key, and no markup.
    require<Label>("txt_link")->setText(link_);
}

} // namespace zandrel
