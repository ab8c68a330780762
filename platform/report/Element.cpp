#include "platform/report/Element.h"

namespace report {

Element::~Element() = default;

} // namespace report
