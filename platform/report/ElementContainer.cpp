/*
 * Names are searched depth first in printing order: an element is compared before anything inside
 * it, and the first match ends the search.
 */
#include "platform/report/ElementContainer.h"

namespace report {

ElementContainer::~ElementContainer() = default;

Element* ElementContainer::find(const QString& name) const
{
    for (const auto& element : m_elements) {
        if (element->name() == name)
            return element.get();
        if (const auto* inner = dynamic_cast<const ElementContainer*>(element.get())) {
            if (Element* found = inner->find(name))
                return found;
        }
    }
    return nullptr;
}

} // namespace report
