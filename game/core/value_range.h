#pragma once
// The values a number read from outside takes, both ends included. Every number an asset holds
// has one, so that nothing the game computes from it can overflow or run without bound.

namespace game {

struct Range {
    double min, max;

    bool Contains(double value) const { return value >= min && value <= max; }
    // Into the range; NaN goes to the low end.
    double Clamp(double value) const { return !(value >= min) ? min : value > max ? max : value; }
};

}  // namespace game
