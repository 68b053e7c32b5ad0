#include "platform/core/SearchIndex.h"

#include <atomic>

namespace engine {

std::size_t SearchIndex::NewQuerySlot() {
    // Types may be first searched for on any thread; each gets its own number.
    static std::atomic<std::size_t> next{0};
    return next++;
}

void SearchIndex::Add(Component& component) {
    auto [it, added] = listOfType_.try_emplace(&component.Type(), lists_.size());
    if (added) {
        lists_.emplace_back();
    }
    auto& entries = lists_[it->second].entries;
    const Key key = KeyOf(component);
    // Nearly always the newest object, so nearly always an append; an older object that gains a
    // component goes after every entry that comes before it.
    if (entries.empty() || KeyOf(*entries.back()) < key) {
        entries.push_back(&component);
        return;
    }
    auto at = std::upper_bound(entries.begin(), entries.end(), key,
                               [](const Key& k, const Component* c) { return k < KeyOf(*c); });
    entries.insert(at, &component);
}

void SearchIndex::Remove(const Component& component) {
    if (auto list = listOfType_.find(&component.Type()); list != listOfType_.end()) {
        lists_[list->second].hasHoles = true;
    }
}

void SearchIndex::CloseHoles() {
    for (TypeList& list : lists_) {
        if (list.hasHoles) {
            std::erase_if(list.entries, [](const Component* c) { return c->IsDestroyed(); });
            list.hasHoles = false;
        }
    }
}

}  // namespace engine
