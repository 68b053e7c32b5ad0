#pragma once
// The index behind component searches: the live components of each exact type, in search order
// (their object's creation order, then their order of attachment). A search visits only the
// lists of matching types, so its cost grows with the number of component types and of matching
// components, not of objects. It sees only components that are not being destroyed on active
// objects that are not being destroyed.
//
// Removal leaves a hole, closed by CloseHoles once nothing walks the lists, so that components
// may be removed while a search's results are being used.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class SearchIndex {
  public:
    // Components of templates are never added: templates are never found.
    void Add(Component& component);
    void Remove(const Component& component);
    void CloseHoles();

    template <class T>
    T* FindFirst() const {
        T* best = nullptr;
        Key bestKey{};
        for (std::size_t t = 0; t < lists_.size(); ++t) {
            if (!TypeMatches<T>(t)) {
                continue;
            }
            for (const Entry& e : lists_[t].entries) {
                if (e.component != nullptr && Searchable(*e.component)) {
                    if (best == nullptr || e.key < bestKey) {
                        best = dynamic_cast<T*>(e.component);
                        bestKey = e.key;
                    }
                    break;
                }
            }
        }
        return best;
    }

    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<std::pair<Key, T*>> found;
        for (std::size_t t = 0; t < lists_.size(); ++t) {
            if (!TypeMatches<T>(t)) {
                continue;
            }
            for (const Entry& e : lists_[t].entries) {
                if (e.component != nullptr && Searchable(*e.component)) {
                    found.emplace_back(e.key, dynamic_cast<T*>(e.component));
                }
            }
        }
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<T*> result;
        result.reserve(found.size());
        for (const auto& entry : found) {
            result.push_back(entry.second);
        }
        return result;
    }

  private:
    // Creation order of the object, then order of attachment across the world.
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    struct Entry {
        Component* component;  // none for a hole; the key stays, so the list stays sorted
        Key key;
    };
    struct TypeList {
        std::vector<Entry> entries;
        bool hasHoles = false;
    };

    static bool Searchable(const Component& c) {
        return !c.IsPendingDestroy() && c.GetObject().ActiveInHierarchy() &&
               !c.GetObject().IsPendingDestroy();
    }

    // Whether the exact type at `index` is, or derives from, T. Every instance of an exact type
    // answers alike, so the answer is learnt once from any live instance; a type with none has
    // nothing to find anyway.
    template <class T>
    bool TypeMatches(std::size_t index) const {
        std::vector<std::int8_t>& known = castCache_[std::type_index(typeid(T))];
        if (known.size() < lists_.size()) {
            known.resize(lists_.size(), -1);
        }
        if (known[index] < 0) {
            const auto& entries = lists_[index].entries;
            auto sample =
                std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.component; });
            if (sample == entries.end()) {
                return false;
            }
            known[index] = dynamic_cast<const T*>(sample->component) != nullptr ? 1 : 0;
        }
        return known[index] == 1;
    }

    std::vector<TypeList> lists_;
    std::unordered_map<const ComponentType*, std::size_t> listOfType_;
    mutable std::unordered_map<std::type_index, std::vector<std::int8_t>> castCache_;
    std::uint64_t nextAttachOrder_ = 1;
};

}  // namespace engine
