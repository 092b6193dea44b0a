#pragma once
// A shuffle bag: hands out every element once per pass in random order, then reshuffles.
// Draws come from the shared generator, so a seeded run repeats its sequence.

#include <initializer_list>
#include <ranges>
#include <stdexcept>
#include <vector>

#include "game/util/collection_extensions.h"

namespace game {

template <typename T>
class RandomBag {
  public:
    // The current pass in shuffled order; callers may edit it, and the next draw honours the
    // new count.
    std::vector<T> elements;

    template <std::ranges::input_range R>
    explicit RandomBag(const R& givenElements)
        : elements(std::ranges::begin(givenElements), std::ranges::end(givenElements)) {
        Reset();
    }
    RandomBag(std::initializer_list<T> givenElements) : elements(givenElements) { Reset(); }

    // Throws std::out_of_range on an empty bag.
    T NextElement() {
        if (elements.empty()) throw std::out_of_range("RandomBag::NextElement: the bag has no elements");
        if (n >= elements.size()) Reset();
        return elements[n++];
    }

    void Reset() {
        Shuffle(elements);
        n = 0;
    }

  private:
    std::size_t n = 0;  // index of the next element of this pass
};

}  // namespace game
