/*
 * Gives each pair of stroke or fill and alpha one object number, reserved at its first use, so
 * that page content can name a state before the state is written.
 */
#include "platform/report/PdfGraphicsStates_p.h"

namespace report::pdf {

std::string GraphicsStates::name(bool stroke, int alpha)
{
    return (stroke ? "/As" : "/Af") + std::to_string(alpha);
}

std::string GraphicsStates::use(bool stroke, int alpha)
{
    if (m_objects.find({stroke, alpha}) == m_objects.end())
        m_objects.emplace(std::make_pair(stroke, alpha), m_writer.reserve());
    return name(stroke, alpha);
}

// Must follow the last use(): a state first used later would keep a reserved number with no
// object.
void GraphicsStates::write()
{
    for (const auto& [key, object] : m_objects)
        m_writer.writeAlphaState(object, key.first, key.second);
}

Writer::NamedObjects GraphicsStates::names() const
{
    Writer::NamedObjects names;
    for (const auto& [key, object] : m_objects)
        names.emplace_back(name(key.first, key.second), object);
    return names;
}

} // namespace report::pdf
