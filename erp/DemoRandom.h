#pragma once

#include <QtGlobal>

#include <cstddef>
#include <initializer_list>

namespace erp {

/// The pseudo-random source of the demo data: xoshiro256** seeded through splitmix64.
///
/// Every draw is integer arithmetic or an exact conversion, so one seed gives the same
/// sequence on every run and machine, unlike rand() or the standard distributions, whose
/// results the C++ library may choose.
class DemoRandom
{
public:
    explicit DemoRandom(quint64 seed);

    quint64 next();
    /// A whole number in [0, bound); bound must be positive.
    quint32 below(quint32 bound);
    /// A whole number in [low, high].
    int between(int low, int high);
    /// A number in [0, 1).
    double unit();
    /// A number in [low, high).
    double between(double low, double high);
    bool chance(double probability);
    /// A factor around 1 within ±spread, more often near 1 than near its ends.
    double jitter(double spread);
    /// An index into `weights`, each index as likely as its weight.
    std::size_t weighted(std::initializer_list<int> weights);
    /// An index in [0, count), the low indexes more likely: a few suppliers sell most.
    std::size_t skewed(std::size_t count);

private:
    quint64 m_state[4];
};

} // namespace erp
