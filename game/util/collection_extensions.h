#pragma once
// Free functions over random-access sequences (std::vector, std::array, std::span).
//
// "Nothing" results: for nullable element types (raw pointers, engine::Ref<T> and other handles
// that are built from nullptr and test as bool) the element type itself comes back, null for
// nothing; for every other type, std::optional<T>. So `Follower* f = LastElement(followers)`
// and `std::optional<std::string> m = PickRandom(messages)` both read naturally.

#include <concepts>
#include <cstddef>
#include <optional>
#include <ranges>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"

namespace game {
// Called unqualified, as extensions of the standard containers.
inline namespace CollectionExtensions {

template <typename T>
concept NullableElement = std::is_pointer_v<T> ||
    (std::is_constructible_v<T, std::nullptr_t>&& std::is_constructible_v<bool, T>);

template <typename T>
using Maybe = std::conditional_t<NullableElement<T>, T, std::optional<T>>;

template <typename T>
Maybe<T> Nothing() {
    if constexpr (NullableElement<T>) {
        return T{nullptr};
    } else {
        return std::nullopt;
    }
}

template <typename R>
concept ReadOnlyList = std::ranges::random_access_range<const R> && std::ranges::sized_range<const R>;

template <typename R>
using ElementOf = std::remove_cvref_t<std::ranges::range_value_t<const R>>;

template <ReadOnlyList R>
Maybe<ElementOf<R>> FirstElement(const R& list) {
    if (std::ranges::empty(list)) return Nothing<ElementOf<R>>();
    return std::ranges::begin(list)[0];
}

template <ReadOnlyList R>
Maybe<ElementOf<R>> LastElement(const R& list) {
    if (std::ranges::empty(list)) return Nothing<ElementOf<R>>();
    return std::ranges::begin(list)[std::ranges::ssize(list) - 1];
}

// Element (count - 1) / 2: the earlier of the two middles of an even count.
template <ReadOnlyList R>
Maybe<ElementOf<R>> MiddleElement(const R& list) {
    if (std::ranges::empty(list)) return Nothing<ElementOf<R>>();
    return std::ranges::begin(list)[(std::ranges::ssize(list) - 1) / 2];
}

// Draws no random number on an empty list, so the shared stream is not disturbed.
template <ReadOnlyList R>
Maybe<ElementOf<R>> PickRandom(const R& list) {
    if (std::ranges::empty(list)) return Nothing<ElementOf<R>>();
    return std::ranges::begin(list)[engine::Random::Range(0, static_cast<int>(std::ranges::ssize(list)))];
}

template <ReadOnlyList R, typename Pred>
std::vector<ElementOf<R>> FindAll(const R& list, Pred match) {
    std::vector<ElementOf<R>> found;
    for (const auto& element : list) {
        if (match(element)) found.push_back(element);
    }
    return found;
}

template <ReadOnlyList R, typename Pred>
Maybe<ElementOf<R>> FindWithCondition(const R& list, Pred match) {
    for (const auto& element : list) {
        if (match(element)) return element;
    }
    return Nothing<ElementOf<R>>();
}

template <ReadOnlyList R, typename Pred>
Maybe<ElementOf<R>> PickRandomWithCondition(const R& list, Pred match) {
    return PickRandom(FindAll(list, std::move(match)));
}

// In-place shuffle with the shared generator: for each i up to count - 2, swap with a j drawn
// from i..count - 1. Lists of 0 or 1 elements draw nothing.
template <std::ranges::random_access_range R>
void Shuffle(R&& list) {
    const auto count = static_cast<int>(std::ranges::ssize(list));
    auto first = std::ranges::begin(list);
    for (int i = 0; i + 1 < count; ++i) {
        const int j = engine::Random::Range(i, count);
        using std::swap;
        swap(first[i], first[j]);
    }
}

// Removes elements from the back until at most maxItems remain (a negative count empties it).
template <typename T>
void ReduceList(std::vector<T>& list, int maxItems) {
    const std::size_t keep = maxItems < 0 ? 0 : static_cast<std::size_t>(maxItems);
    if (list.size() > keep) list.resize(keep);
}

// A new list of the sequence's elements, in order.
template <std::ranges::input_range R>
std::vector<std::ranges::range_value_t<R>> ToList(R&& sequence) {
    std::vector<std::ranges::range_value_t<R>> list;
    for (auto&& element : sequence) list.push_back(element);
    return list;
}

template <typename T>
bool AddUnique(std::vector<T>& list, const T& element) {
    for (const auto& existing : list) {
        if (existing == element) return false;
    }
    list.push_back(element);
    return true;
}

// Means are summed in double; an empty sequence gives 0 rather than 0/0.
template <std::ranges::input_range R>
requires std::convertible_to < std::ranges::range_value_t<R>,
float > float Mean(const R& values) {
    double sum = 0;
    std::size_t count = 0;
    for (const auto& v : values) {
        sum += static_cast<double>(v);
        ++count;
    }
    return count == 0 ? 0.0f : static_cast<float>(sum / static_cast<double>(count));
}

template <std::ranges::input_range R>
requires std::same_as<std::remove_cvref_t<std::ranges::range_value_t<R>>, engine::Vec3> engine::Vec3 Mean(
    const R& values) {
    glm::dvec3 sum{0.0};
    std::size_t count = 0;
    for (const engine::Vec3& v : values) {
        sum += glm::dvec3(v);
        ++count;
    }
    return count == 0 ? engine::Vec3{0.0f} : engine::Vec3(sum / static_cast<double>(count));
}

}  // namespace CollectionExtensions
}  // namespace game
