#include "platform/core/SearchIndex.h"

namespace engine {

void SearchIndex::Add(Component& component) {
    auto [it, added] = listOfType_.try_emplace(&component.Type(), lists_.size());
    if (added) {
        lists_.emplace_back();
    }
    auto& entries = lists_[it->second].entries;
    const Key key{component.GetObject().CreationId(), nextAttachOrder_++};
    // Nearly always the newest object, so nearly always an append; an older object that gains a
    // component goes after every entry that comes before it.
    if (entries.empty() || entries.back().key < key) {
        entries.push_back({&component, key});
        return;
    }
    auto at = std::upper_bound(entries.begin(), entries.end(), key,
                               [](const Key& k, const Entry& e) { return k < e.key; });
    entries.insert(at, {&component, key});
}

void SearchIndex::Remove(const Component& component) {
    auto list = listOfType_.find(&component.Type());
    if (list == listOfType_.end()) {
        return;
    }
    TypeList& typeList = lists_[list->second];
    // The object's entries of this type sit together, found by its creation order.
    const std::uint64_t object = component.GetObject().CreationId();
    auto it = std::lower_bound(typeList.entries.begin(), typeList.entries.end(), object,
                               [](const Entry& e, std::uint64_t id) { return e.key.first < id; });
    for (; it != typeList.entries.end() && it->key.first == object; ++it) {
        if (it->component == &component) {
            it->component = nullptr;
            typeList.hasHoles = true;
            return;
        }
    }
}

void SearchIndex::CloseHoles() {
    for (TypeList& list : lists_) {
        if (list.hasHoles) {
            std::erase_if(list.entries, [](const Entry& e) { return e.component == nullptr; });
            list.hasHoles = false;
        }
    }
}

}  // namespace engine
