#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace erp {

/// A company logo for the demo data: a complete Windows bitmap file (24 bits per pixel,
/// uncompressed) of `width` × `height` pixels, as EMPRESA.LOGOTIPO holds it. The artwork, a seal
/// and three lines of "lettering" on a light band, is drawn in `ink` and `accent` (0xRRGGBB).
QByteArray demoLogoBmp(int width, int height, quint32 ink, quint32 accent);

} // namespace erp
