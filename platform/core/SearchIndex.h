#pragma once
// The index behind component searches: the live components of each exact type, in search order
// (their object's creation order, then their own order of attachment). A search visits only the
// lists of matching types, so its cost grows with the number of component types and of matching
// components, not of objects. It sees only components that are not being destroyed on active
// objects that are not being destroyed.
//
// Removal only marks the component's list: its entry stays, unsearchable since the component is
// destroyed, until CloseHoles drops every destroyed component's entry. So removing one costs
// nothing however long its list is (a scene of thousands unloads in one pass), and CloseHoles must
// run before the memory of what was removed is freed: the world does it at the end of the frame,
// just before it frees what was destroyed.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class SearchIndex {
  public:
    // Components of templates are never added: templates are never found.
    void Add(Component& component);
    // For a component that is destroyed (see above).
    void Remove(const Component& component);
    void CloseHoles();

    template <class T>
    T* FindFirst() const {
        T* best = nullptr;
        Key bestKey{};
        // Each list is in search order: only its first searchable entry can come first.
        VisitMatching<T>([&](Component& c) {
            if (const Key key = KeyOf(c); best == nullptr || key < bestKey) {
                best = dynamic_cast<T*>(&c);
                bestKey = key;
            }
            return false;
        });
        return best;
    }

    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<std::pair<Key, T*>> found;
        VisitMatching<T>([&found](Component& c) {
            found.emplace_back(KeyOf(c), dynamic_cast<T*>(&c));
            return true;
        });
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
    static Key KeyOf(const Component& c) { return {c.GetObject().CreationId(), c.AttachOrder()}; }
    struct TypeList {
        // In search order.
        std::vector<Component*> entries;
        bool hasHoles = false;
    };

    static bool Searchable(const Component& c) {
        return !c.IsPendingDestroy() && c.GetObject().ActiveInHierarchy() &&
               !c.GetObject().IsPendingDestroy();
    }

    // A small number for each type searched for, the same in every world, so that its answers
    // below are found without hashing.
    static std::size_t NewQuerySlot();
    template <class T>
    static std::size_t QuerySlot() {
        static const std::size_t slot = NewQuerySlot();
        return slot;
    }
    // For each type list, whether its exact type is, or derives from, T: 1, 0, or -1 not known yet.
    template <class T>
    std::vector<std::int8_t>& AnswersFor() const {
        const std::size_t slot = QuerySlot<T>();
        if (castCache_.size() <= slot) {
            castCache_.resize(slot + 1);
        }
        std::vector<std::int8_t>& known = castCache_[slot];
        if (known.size() < lists_.size()) {
            known.resize(lists_.size(), -1);
        }
        return known;
    }
    // Calls `visit` on the searchable components of each type list that matches T, in the list's
    // order, leaving a list as soon as `visit` returns false.
    template <class T, class Visit>
    void VisitMatching(Visit&& visit) const {
        std::vector<std::int8_t>& known = AnswersFor<T>();
        for (std::size_t t = 0; t < lists_.size(); ++t) {
            if (!TypeMatches<T>(known, t)) {
                continue;
            }
            for (Component* c : lists_[t].entries) {
                if (Searchable(*c) && !visit(*c)) {
                    break;
                }
            }
        }
    }
    // Every instance of an exact type answers alike, so the answer is learnt once from any
    // instance; a type with none has nothing to find anyway.
    template <class T>
    bool TypeMatches(std::vector<std::int8_t>& known, std::size_t index) const {
        if (known[index] < 0) {
            const auto& entries = lists_[index].entries;
            if (entries.empty()) {
                return false;
            }
            known[index] = dynamic_cast<const T*>(entries.front()) != nullptr ? 1 : 0;
        }
        return known[index] == 1;
    }

    std::vector<TypeList> lists_;
    std::unordered_map<const ComponentType*, std::size_t> listOfType_;
    // By query slot, then by type list.
    mutable std::vector<std::vector<std::int8_t>> castCache_;
};

}  // namespace engine
