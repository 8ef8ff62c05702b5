// A reader over a sequence that always holds the next element in advance.
#pragma once

#include <cstddef>
#include <span>
#include <type_traits>

namespace Calcwright::Interpreter {

/// Over characters, a NUL ends the sequence as its end does, and `Peek` gives NUL there; over other elements
/// `CanPeek` tells whether an element is left.
template <typename T>
class PeekableEnumerator {
public:
    explicit PeekableEnumerator(std::span<const T> items) : items(items) {}

    /// Moves to the next element; false once the sequence has ended.
    bool MoveNext() {
        if (!CanPeek() || IsEnd(items[next])) {
            current = nullptr;
            return false;
        }
        current = &items[next++];
        return true;
    }

    /// Valid after `MoveNext` gave true.
    const T& Current() const { return *current; }

    bool CanPeek() const { return next < items.size(); }
    const T& Peek() const {
        static const T empty{};
        return CanPeek() ? items[next] : empty;
    }

    /// The index of the element read ahead.
    std::size_t Position() const { return next; }

    void Reset() {
        next = 0;
        current = nullptr;
    }

private:
    static bool IsEnd(const T& item) {
        if constexpr (std::is_same_v<T, char>) return item == '\0';
        return false;
    }

    std::span<const T> items;
    std::size_t next = 0;
    const T* current = nullptr;
};

} // namespace Calcwright::Interpreter
