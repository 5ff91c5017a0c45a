/*
 * Supplies the shuffles' random numbers from one replaceable source, or from Qt's global generator
 * when none is set.
 */
#include "tool/SeeArray.h"

#include <QRandomGenerator>

namespace {
SeeArray::RandomSource &source()
{
    static SeeArray::RandomSource s;
    return s;
}
} // namespace

void SeeArray::setRandomSource(RandomSource s)
{
    source() = std::move(s);
}

double SeeArray::random()
{
    const double r = source() ? source()() : QRandomGenerator::global()->generateDouble();
    // isRandom caps its index only from above.
    return r < 0 ? 0 : r;
}
