/*
 * Paints a two-colour logo pixel by pixel and packs it into the bytes of a BMP held in memory.
 * demoLogoBmp writes the headers, then asks pixel for the colour at each position, bottom row
 * first. pixel tests its shapes from front to back and the first match wins, so the order of those
 * tests decides what covers what. The result depends on the arguments alone.
 */
#include "erp/DemoLogo.h"

#include <cstdlib>

namespace erp {
namespace {

struct Rgb
{
    int r;
    int g;
    int b;
};

Rgb rgbOf(quint32 value)
{
    return {int((value >> 16) & 0xff), int((value >> 8) & 0xff), int(value & 0xff)};
}

// Integer division truncates each channel: a channel of 0 mixed with 255 at 35 percent gives 8925
// / 100 = 89.
Rgb mix(Rgb a, Rgb b, int bPercent)
{
    return {(a.r * (100 - bPercent) + b.r * bPercent) / 100,
            (a.g * (100 - bPercent) + b.g * bPercent) / 100,
            (a.b * (100 - bPercent) + b.b * bPercent) / 100};
}

void appendLittleEndian(QByteArray& out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xff));
}

// The colour of the pixel at (x, y), y counted from the top.
Rgb pixel(int x, int y, int width, int height, Rgb ink, Rgb accent)
{
    const Rgb white{255, 255, 255};
    const int border = 3;
    if (x < border || y < border || x >= width - border || y >= height - border)
        return ink;

    // The seal sits in the height-by-height square at the left end. For a height of 80 the centre
    // is (40, 40) and the radius 32, so the ring covers distances 28 to 32 and the diamond reaches
    // 16 from the centre.
    const int cx = height / 2;
    const int cy = height / 2;
    const int radius = height * 2 / 5;
    const int dx = x - cx;
    const int dy = y - cy;
    const int distanceSquared = dx * dx + dy * dy;
    if (distanceSquared <= radius * radius) {
        // A seal: an accent ring around an ink disc with a white diamond in its middle.
        if (distanceSquared >= (radius - 4) * (radius - 4))
            return accent;
        if (std::abs(dx) + std::abs(dy) <= radius / 2)
            return white;
        return ink;
    }

    const int textLeft = height + 6;
    const int lineHeight = height / 8;
    // For a height of 80 the bars are 10 rows tall and start at rows 20, 35 and 50.
    const int lineTops[] = {height / 4, height / 2 - lineHeight / 2, height * 3 / 4 - lineHeight};
    const int lineWidths[] = {width - textLeft - 12, (width - textLeft) * 3 / 4,
                              (width - textLeft) / 2};
    for (int line = 0; line < 3; ++line) {
        if (y >= lineTops[line] && y < lineTops[line] + lineHeight && x >= textLeft &&
            x < textLeft + lineWidths[line])
            return line == 0 ? ink : mix(ink, white, 35);
    }
    if (y == height - border - 6 && x >= textLeft && x < width - 12)
        return accent;

    // A light band that fades from white into the accent colour.
    return mix(white, accent, 18 * x / width);
}

} // namespace

QByteArray demoLogoBmp(int width, int height, quint32 ink, quint32 accent)
{
    // BMP rows fill a multiple of four bytes: a width of 5 needs 15 bytes of colour, rounded up to
    // 16.
    const int rowSize = (width * 3 + 3) / 4 * 4;
    const quint32 pixelBytes = quint32(rowSize * height);
    const quint32 headerBytes = 14 + 40;

    QByteArray bmp;
    bmp.reserve(int(headerBytes + pixelBytes));
    bmp.append("BM", 2);
    appendLittleEndian(bmp, headerBytes + pixelBytes, 4);
    appendLittleEndian(bmp, 0, 4); // reserved
    appendLittleEndian(bmp, headerBytes, 4);
    appendLittleEndian(bmp, 40, 4); // BITMAPINFOHEADER
    appendLittleEndian(bmp, quint32(width), 4);
    appendLittleEndian(bmp, quint32(height), 4); // positive: rows run bottom-up
    appendLittleEndian(bmp, 1, 2);               // planes
    appendLittleEndian(bmp, 24, 2);              // bits per pixel
    appendLittleEndian(bmp, 0, 4);               // no compression
    appendLittleEndian(bmp, pixelBytes, 4);
    appendLittleEndian(bmp, 2835, 4); // 72 dpi
    appendLittleEndian(bmp, 2835, 4);
    appendLittleEndian(bmp, 0, 4);
    appendLittleEndian(bmp, 0, 4);

    const Rgb inkColour = rgbOf(ink);
    const Rgb accentColour = rgbOf(accent);
    // The positive height in the header promises bottom-up rows, while pixel counts y from the
    // top, so the loop runs downwards. Changing one without the other flips the picture.
    for (int row = height - 1; row >= 0; --row) {
        for (int x = 0; x < width; ++x) {
            const Rgb colour = pixel(x, row, width, height, inkColour, accentColour);
            // BMP stores a 24-bit pixel as blue, green, red.
            bmp.append(char(colour.b));
            bmp.append(char(colour.g));
            bmp.append(char(colour.r));
        }
        for (int pad = width * 3; pad < rowSize; ++pad)
            bmp.append('\0');
    }
    return bmp;
}

} // namespace erp
