// A set that is walked in the order its elements were added, so that nothing depends on hash order.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <unordered_map>

namespace Harrowfen::Utils {

template <typename T, typename Hash = std::hash<T>>
class OrderedSet {
public:
    using value_type = T;
    using const_iterator = typename std::list<T>::const_iterator;

    /// False when the element was already there; it keeps its place.
    bool Add(const T& value) {
        if (positions.contains(value)) return false;
        positions.emplace(value, items.insert(items.end(), value));
        return true;
    }
    bool Remove(const T& value) {
        const auto found = positions.find(value);
        if (found == positions.end()) return false;
        items.erase(found->second);
        positions.erase(found);
        return true;
    }
    bool Contains(const T& value) const { return positions.contains(value); }
    void Clear() {
        items.clear();
        positions.clear();
    }
    std::size_t Count() const { return items.size(); }
    bool Empty() const { return items.empty(); }

    const_iterator begin() const { return items.begin(); }
    const_iterator end() const { return items.end(); }

private:
    std::list<T> items;
    std::unordered_map<T, typename std::list<T>::iterator, Hash> positions;
};

} // namespace Harrowfen::Utils
