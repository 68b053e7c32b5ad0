#include "persistence/SaveSet.h"

#include "persistence/SaveFiles.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"

#include <utility>

namespace BkInventory {

namespace {

std::function<void(const std::string&)>& Observer() {
    static std::function<void(const std::string&)> observer;
    return observer;
}

void Observe(const std::string& fileName) {
    if (const auto& observer = Observer()) {
        observer(fileName);
    }
}

}  // namespace

SaveSet::SaveSet(std::string_view sceneName, std::string_view setName, std::vector<std::string_view> suffixes)
    : marker_(SaveFiles::FileName(sceneName, setName) + std::string(kCommitSuffix)) {
    files_.reserve(suffixes.size());
    for (const std::string_view suffix : suffixes) {
        files_.push_back(SaveFiles::FileName(sceneName, suffix));
    }
}

SaveSet SaveSet::Game(std::string_view sceneName) {
    return SaveSet(sceneName, "_save",
                   {SaveFiles::kPlayerData, SaveFiles::kCharactersData, SaveFiles::kInventoryData,
                    SaveFiles::kItemsLevelData, SaveFiles::kLootboxData});
}

SaveSet SaveSet::ScenePersistence(std::string_view sceneName) {
    return SaveSet(sceneName, "_persistence", {SaveFiles::kPersistenceItems, SaveFiles::kPersistenceLoot});
}

std::string SaveSet::NewName(std::size_t index) const { return files_[index] + std::string(kNewSuffix); }

void SaveSet::SetFileObserver(std::function<void(const std::string&)> observer) {
    Observer() = std::move(observer);
}

bool SaveSet::Write(const std::vector<std::string>& texts) const {
    const std::string shown = engine::Log::Quote(marker_);
    if (texts.size() != files_.size()) {
        engine::Log::Write("Save set " + shown + " takes " + std::to_string(files_.size()) + " files, not " +
                           std::to_string(texts.size()));
        return false;
    }
    // A set committed earlier and not yet in place goes in first: staging over its new files would
    // let the old marker commit a mixture.
    if (!Recover()) {
        return false;
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!engine::Files::WriteText(NewName(i), texts[i])) {
            RemoveNewFiles();
            engine::Log::Write("Save set " + shown + " not written; the previous one is kept");
            return false;
        }
        Observe(NewName(i));
    }
    // The commit point: written whole or not at all, like every file. It lists what it commits for
    // whoever looks into the folder; recovery goes by the set's own names.
    engine::Json marker;
    marker["commit"] = files_;
    if (!engine::Files::WriteText(marker_, marker.dump())) {
        RemoveNewFiles();
        engine::Log::Write("Save set " + shown + " not written; the previous one is kept");
        return false;
    }
    Observe(marker_);
    if (!Finish()) {
        engine::Log::Write("Save set " + shown +
                           " is saved beside the previous one; it is put in place when "
                           "next read");
    }
    return true;
}

bool SaveSet::Recover() const {
    if (engine::Files::Exists(marker_)) {
        if (!Finish()) {
            engine::Log::Write("Save set " + engine::Log::Quote(marker_) +
                               " could not be put in place; it is not read until it can be");
            return false;
        }
        return true;
    }
    RemoveNewFiles();
    return true;
}

bool SaveSet::Finish() const {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        // One already copied by an earlier, interrupted finish is gone: its file holds it.
        const std::string staged = NewName(i);
        if (!engine::Files::Exists(staged)) {
            continue;
        }
        const auto text = engine::Files::ReadText(staged);
        if (!text || !engine::Files::WriteText(files_[i], *text)) {
            return false;
        }
        Observe(files_[i]);
    }
    // The marker goes before the new files, so that none of them is ever taken for a commit of
    // its own.
    if (!engine::Files::Delete(marker_)) {
        return false;
    }
    Observe(marker_);
    RemoveNewFiles();
    return true;
}

void SaveSet::RemoveNewFiles() const {
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const std::string staged = NewName(i);
        if (engine::Files::Exists(staged) && engine::Files::Delete(staged)) {
            Observe(staged);
        }
    }
}

void SaveSet::Delete(const std::function<void(const std::string&)>& failed) const {
    const auto remove = [&](const std::string& name) {
        if (!engine::Files::Delete(name)) {
            failed(name);
        }
    };
    remove(marker_);
    for (std::size_t i = 0; i < files_.size(); ++i) {
        remove(NewName(i));
    }
    for (const std::string& name : files_) {
        remove(name);
    }
}

}  // namespace BkInventory
