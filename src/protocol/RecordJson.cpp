#include "protocol/RecordJson.h"

#include <fmt/format.h>

#include <stdexcept>

namespace zandrel::wire {

void throwUnfit(std::string_view fieldName, const Json& value) {
    throw std::invalid_argument(fmt::format("{} cannot hold {}", fieldName, value.dump()));
}

void throwUnknownField(std::string_view fieldName) {
    throw std::invalid_argument(fmt::format("the record has no field {}", fieldName));
}

} // namespace zandrel::wire
