/*
 * Turns one 64-bit seed into a repeatable stream of draws. The constructor fills the four state
 * words, next advances them, and the other methods shape its output into ranges, odds and indexes.
 * Each draw moves the shared state, so adding, dropping or reordering one changes what is drawn
 * afterwards.
 */
#include "erp/DemoRandom.h"

namespace erp {
namespace {

quint64 rotateLeft(quint64 x, int k)
{
    return (x << k) | (x >> (64 - k));
}

} // namespace

DemoRandom::DemoRandom(quint64 seed)
{
    for (quint64& word : m_state) {
        seed += 0x9e3779b97f4a7c15ULL;
        quint64 z = seed;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        word = z ^ (z >> 31);
    }
}

quint64 DemoRandom::next()
{
    const quint64 result = rotateLeft(m_state[1] * 5, 7) * 9;
    const quint64 t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotateLeft(m_state[3], 45);
    return result;
}

quint32 DemoRandom::below(quint32 bound)
{
    // Multiply-shift: the bias for the small bounds used here is far below anything visible.
    return quint32(((next() >> 32) * bound) >> 32);
}

int DemoRandom::between(int low, int high)
{
    // between(3, 7) asks below for a bound of 5 and adds 0 to 4, so both ends can occur.
    return low + int(below(quint32(high - low + 1)));
}

double DemoRandom::unit()
{
    return double(next() >> 11) * 0x1.0p-53;
}

double DemoRandom::between(double low, double high)
{
    return low + (high - low) * unit();
}

bool DemoRandom::chance(double probability)
{
    return unit() < probability;
}

double DemoRandom::jitter(double spread)
{
    double sum = unit();
    sum += unit();
    sum += unit();
    // Three draws sum to [0, 3), which this maps to [-1, 1), densest around 0.
    const double bell = sum / 1.5 - 1.0;
    return 1.0 + spread * bell;
}

std::size_t DemoRandom::weighted(std::initializer_list<int> weights)
{
    int total = 0;
    for (int weight : weights)
        total += weight;
    // With weights 3 and 1 the draw is 0 to 3: 0, 1 and 2 give index 0, while 3 is reduced by 3
    // and gives index 1.
    int draw = int(below(quint32(total)));
    std::size_t index = 0;
    for (int weight : weights) {
        if (draw < weight)
            return index;
        draw -= weight;
        ++index;
    }
    return weights.size() - 1;
}

std::size_t DemoRandom::skewed(std::size_t count)
{
    const double u = unit();
    // Squaring pulls towards 0: for a count of 100, u = 0.5 gives index 25, so about half the
    // draws fall below 25.
    return std::size_t(double(count) * u * u);
}

} // namespace erp
