#pragma once

#include "platform/report/Element.h"

#include <QString>
#include <memory>
#include <utility>
#include <vector>

namespace report {

// The elements of a band or region, owned, in printing order (later ones print on top of
// earlier ones, so a title bar comes before the title written on it).
class ElementContainer
{
public:
    ElementContainer() = default;
    ElementContainer(const ElementContainer&) = delete;
    ElementContainer& operator=(const ElementContainer&) = delete;

    // Creates an element owned by this container; the pointer stays valid as long as the
    // container does.
    template <class T, class... Args> T* add(Args&&... args)
    {
        auto element = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = element.get();
        m_elements.push_back(std::move(element));
        return raw;
    }

    const std::vector<std::unique_ptr<Element>>& elements() const { return m_elements; }

    // The element of that name here or in a region inside; not inside subreports, whose bands
    // have their own events. Null when there is none.
    Element* find(const QString& name) const;
    template <class T> T* find(const QString& name) const { return dynamic_cast<T*>(find(name)); }

protected:
    ~ElementContainer();

private:
    std::vector<std::unique_ptr<Element>> m_elements;
};

} // namespace report
