// Reusable temporary lists, so that frequent searches allocate nothing once warm.
//
//     std::vector<BoardTile*>& cells = ListPool<BoardTile*>::Get();
//     ...
//     ListPool<BoardTile*>::Release(&cells);
#pragma once

#include <vector>

#include "foundation/utils/ObjectPool.h"

namespace Harrowfen::Utils {

/// One pool of lists per element type for the whole program, main thread only. A released list goes back
/// cleared, keeping its storage, and is not used after its release.
template <typename T>
class ListPool {
public:
    ListPool() = delete;

    /// An empty list, reused when one is idle.
    static std::vector<T>& Get() { return Pool().Get(); }

    /// Nothing for a null list.
    static void Release(std::vector<T>* list) {
        if (list) Pool().Release(*list);
    }

private:
    static ObjectPool<std::vector<T>>& Pool() {
        static ObjectPool<std::vector<T>> pool({}, [](std::vector<T>& list) { list.clear(); });
        return pool;
    }
};

} // namespace Harrowfen::Utils
