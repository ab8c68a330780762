/*
 * Keeps kind and designed height; the rest starts with the header's defaults.
 */
#include "platform/report/Band.h"

namespace report {

Band::Band(BandKind kind, double heightMm) : m_kind(kind), m_height(heightMm) {}

} // namespace report
